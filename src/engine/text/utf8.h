/// UTF-8 to code points and back. Decoding never reads past the end of its input and turns every byte that does
/// not start a well-formed sequence (overlong forms, surrogates, values above U+10FFFF, cut-off tails) into one
/// U+FFFD, so a corrupt text shows replacement marks instead of swallowing its neighbours.
#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string decodeUtf8(std::string_view utf8);
void appendUtf8(std::string& out, char32_t codePoint);
std::string encodeUtf8(std::u32string_view codePoints);

}  // namespace engine
