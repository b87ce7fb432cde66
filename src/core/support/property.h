/// Properties as virtual getter and setter pairs, declared in the order the class lists them: by value (the
/// getter returns a copy, the setter takes one) or by constant reference. Each expands to the member, its start
/// value and the pair, and leaves the class in its public section.
#pragma once

#include <utility>

// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are a type and a member name, not expressions
#define MAHJONG_PROPERTY(type, name, start) \
private:                                    \
    type name = start;                      \
                                            \
public:                                     \
    virtual type get##name() const {        \
        return name;                        \
    }                                       \
    virtual void set##name(type value) {    \
        name = std::move(value);            \
    }

#define MAHJONG_PROPERTY_REF(type, name, start) \
private:                                        \
    type name = start;                          \
                                                \
public:                                         \
    virtual const type& get##name() const {     \
        return name;                            \
    }                                           \
    virtual void set##name(const type& value) { \
        name = value;                           \
    }
// NOLINTEND(bugprone-macro-parentheses)
