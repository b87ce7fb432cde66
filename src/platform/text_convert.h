/// Conversions between UTF-8, the client's own encoding, and GBK, the encoding in which the servers keep names
/// and free texts. GBK is a superset of GB2312, so rarer characters of names (喆, 玥) survive the round trip.
/// A text that cannot be converted gives an empty text, never a half-converted one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace string_util {

/// Room that a GBK text of `length` bytes is given when converted to UTF-8: no GBK character grows by more than
/// half again, so this always suffices.
constexpr std::size_t gbkToUtf8Capacity(std::size_t length) {
    return 3 * length + 3;
}

/// GBK to UTF-8 into a zero-filled buffer of `gbkToUtf8Capacity` bytes. `out` is the converted text, or empty
/// when the input holds an invalid or cut-off sequence. Returns the converter's count of irreversible
/// conversions (0 for every valid text), or -1 on error.
int char2utf8(const std::string& gbk, std::string& out);

/// UTF-8 to GBK. Nothing when the input is not valid UTF-8; a valid character that GBK lacks becomes '?', as a
/// phone's own converter does it.
std::optional<std::string> utf8ToGbk(std::string_view utf8);
/// GBK to UTF-8; nothing when the input is not valid GBK.
std::optional<std::string> gbkToUtf8(std::string_view gbk);

/// Whether a text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(std::string_view text);

}  // namespace string_util

/// Texts from the text tables pass through these; they are UTF-8 already and come back unchanged.
inline const char* ToUTF8(const char* text) {
    return text;
}
inline std::string ToUTF8(const std::string& text) {
    return text;
}

/// The same conversions with a pointer and a byte count; an empty text when the input does not convert.
std::string GBToUTF_8(const char* gbk, int length);
std::string UTF_8ToGB(const char* utf8, int length);
/// UTF-8 to UTF-16 and back; an empty text when the input is not well-formed.
std::u16string UTF_8ToUnicode(std::string_view utf8);
std::string UnicodeToUTF_8(std::u16string_view utf16);
