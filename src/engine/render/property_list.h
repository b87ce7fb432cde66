/// Property lists as the art pipeline and our particle files write them: an XML <plist> holding one <dict> of
/// <key> and value pairs, the values being <string>, <integer>, <real>, <true/>, <false/>, <dict> or <array>.
/// Read into a small tree; numbers keep their text and convert on request.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

struct PlistValue {
    enum class Kind { String, Number, Bool, Dict, Array };
    Kind kind = Kind::String;
    std::string text;  // strings and numbers
    bool flag = false;
    std::vector<std::pair<std::string, PlistValue>> entries;  // a dictionary, in file order
    std::vector<PlistValue> items;                            // an array

    // Declared here and defaulted where the type is complete: a value holds vectors of itself, whose members a
    // compiler may otherwise need before the class ends.
    PlistValue();
    PlistValue(const PlistValue&);
    PlistValue(PlistValue&&) noexcept;
    PlistValue& operator=(const PlistValue&);
    PlistValue& operator=(PlistValue&&) noexcept;
    ~PlistValue();

    /// The entry of a dictionary, or null.
    const PlistValue* find(std::string_view key) const;
    float number(std::string_view key, float fallback) const;
    bool boolean(std::string_view key, bool fallback) const;
    std::string string(std::string_view key, std::string_view fallback = {}) const;
};

struct PlistResult {
    std::optional<PlistValue> root;  // the top dictionary
    std::string error;               // why there is none
};

PlistResult parsePropertyList(std::string_view xml);

/// "{x,y}" and "{{x,y},{w,h}}", as sheets write points and rectangles; false when the text is not one.
bool parsePlistPoint(std::string_view text, Vec2& out);
bool parsePlistRect(std::string_view text, Rect& out);

}  // namespace engine
