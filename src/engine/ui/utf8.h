/// Counting and cutting UTF-8 text by characters rather than bytes, for text entry.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine::utf8 {

/// Characters in the text; a stray continuation byte counts as one.
std::size_t length(std::string_view text);
/// The byte offset of character `index`, or the text's size past its end.
std::size_t offset(std::string_view text, std::size_t index);
/// The first `count` characters.
std::string_view prefix(std::string_view text, std::size_t count);

}  // namespace engine::utf8
