/*
 * Finds character boundaries in UTF-8 by skipping bytes of the form 10xxxxxx, without validating
 * the text.
 */
#include "engine/ui/utf8.h"

namespace engine::utf8 {

namespace {
bool continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}
}  // namespace

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Counting a stray first byte matches offset(), which steps over any leading byte.
        if (!continuation(text[i]) || i == 0) ++count;
    }
    return count;
}

std::size_t offset(std::string_view text, std::size_t index) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size(); ++seen) {
        // For a one-byte character followed by a two-byte one, index 2 gives 3.
        if (seen == index) return i;
        ++i;
        while (i < text.size() && continuation(text[i]))
            ++i;
    }
    return text.size();
}

std::string_view prefix(std::string_view text, std::size_t count) {
    return text.substr(0, offset(text, count));
}

}  // namespace engine::utf8
