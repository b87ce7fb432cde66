/// Where lines of text may break, and the greedy breaker that labels and rich texts share.
///
/// A line may break between any two Chinese (or Japanese, Korean) characters, and after a space between Latin
/// words; a word too long for the width alone is cut where it overflows. Closing punctuation never starts a
/// line: it takes the character before it down with it; opening brackets never end one. A "\n" always ends a
/// line. Spaces at the end of a line take no width, and the next line does not start with them.
#pragma once

#include <span>
#include <vector>

namespace engine {

/// One thing on a line: a character, or a picture (code point 0).
struct LineItem {
    char32_t codePoint = 0;
    float advance = 0;
};

struct LineSpan {
    int begin = 0;  // index of the first item
    int end = 0;    // one past the last item shown (trailing spaces and the "\n" left out)
    float width = 0;
};

bool isWideCharacter(char32_t c);
/// Punctuation that may not begin a line (，。、！？：；）」』》 and the like).
bool isNoLineStart(char32_t c);
/// Opening brackets and quotes, which may not end one.
bool isNoLineEnd(char32_t c);
bool isBreakableSpace(char32_t c);
/// Whether a line may end between `before` and `after`.
bool canBreakBetween(char32_t before, char32_t after);

/// Splits items into lines no wider than `maxWidth` (0 or less: one line, broken only at "\n").
std::vector<LineSpan> breakLines(std::span<const LineItem> items, float maxWidth);

}  // namespace engine
