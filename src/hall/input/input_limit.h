/// Filters for typed text: what a form field keeps of what the player typed. They work on bytes and hold no
/// state; each exists as a member, for forms that keep a filter, and as a static form ending in "_s".
#pragma once

#include <string>

class CInputLimit {
public:
    virtual ~CInputLimit() = default;

    /// Keeps the digits "0"-"9" only.
    std::string InputLimitDigit(const std::string& text) const { return InputLimitDigit_s(text); }
    static std::string InputLimitDigit_s(const std::string& text);

    /// Keeps every ASCII byte (letters, digits, punctuation, blanks) and drops the bytes of multi-byte
    /// characters, so no Chinese character gets into an account name or a password.
    std::string InputLimitDigitAndLetter(const std::string& text) const { return InputLimitDigitAndLetter_s(text); }
    static std::string InputLimitDigitAndLetter_s(const std::string& text);
};
