#include "engine/text/line_breaking.h"

#include <algorithm>

namespace engine {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Scripts written without spaces between words, where any two characters may part.
constexpr Range kWideRanges[] = {
    {0x1100, 0x115F},    // Hangul Jamo
    {0x2E80, 0x303F},    // CJK radicals, symbols and punctuation
    {0x3040, 0x30FF},    // Hiragana, Katakana
    {0x3100, 0x31FF},    // Bopomofo and friends
    {0x3400, 0x4DBF},    // CJK extension A
    {0x4E00, 0x9FFF},    // CJK unified ideographs
    {0xAC00, 0xD7AF},    // Hangul syllables
    {0xF900, 0xFAFF},    // CJK compatibility ideographs
    {0xFE30, 0xFE4F},    // CJK compatibility forms
    {0xFF00, 0xFFEF},    // full-width forms
    {0x20000, 0x3FFFF},  // supplementary ideographs
};

constexpr char32_t kNoLineStart[] = {
    U'，', U'。', U'、', U'！', U'？', U'：', U'；', U'）', U'」', U'』', U'》', U'〉', U'】', U'〕', U'”', U'’',
    U'…',  U'～', U'·',  U'．', U'％', U'!',  U'?',  U',',  U'.',  U':',  U';',  U')',  U']',  U'}',  U'%',
};

constexpr char32_t kNoLineEnd[] = {U'（', U'「', U'『', U'《', U'〈', U'【', U'〔', U'“', U'‘', U'(', U'[', U'{'};

constexpr char32_t kNewline = U'\n';
constexpr char32_t kPicture = 0;

bool isSpaceOrNewline(char32_t c) {
    return isBreakableSpace(c) || c == kNewline;
}

}  // namespace

bool isWideCharacter(char32_t c) {
    return std::any_of(std::begin(kWideRanges), std::end(kWideRanges),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

bool isNoLineStart(char32_t c) {
    return std::find(std::begin(kNoLineStart), std::end(kNoLineStart), c) != std::end(kNoLineStart);
}

bool isBreakableSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool isNoLineEnd(char32_t c) {
    return std::find(std::begin(kNoLineEnd), std::end(kNoLineEnd), c) != std::end(kNoLineEnd);
}

bool canBreakBetween(char32_t before, char32_t after) {
    if (isNoLineStart(after) || isNoLineEnd(before) || isBreakableSpace(after)) return false;
    if (isBreakableSpace(before)) return true;
    return before == kPicture || after == kPicture || isWideCharacter(before) || isWideCharacter(after);
}

std::vector<LineSpan> breakLines(std::span<const LineItem> items, float maxWidth) {
    std::vector<LineSpan> lines;
    const int count = static_cast<int>(items.size());
    const bool bounded = maxWidth > 0;
    int start = 0;
    while (start <= count) {
        // Find where this line ends: at a "\n", at the end, or at the last break before the overflow.
        int stop = start;    // first item not on this line
        int resume = start;  // first item of the next line
        float x = 0;
        int lastBreak = -1;  // index of the first item after an allowed break
        bool forced = false;
        for (; stop < count; ++stop) {
            const char32_t c = items[stop].codePoint;
            if (c == kNewline) {
                forced = true;
                break;
            }
            if (stop > start && canBreakBetween(items[stop - 1].codePoint, c)) lastBreak = stop;
            const bool overflows = bounded && x + items[stop].advance > maxWidth && !isBreakableSpace(c);
            if (overflows && stop > start) {
                if (lastBreak > start) stop = lastBreak;
                break;
            }
            x += items[stop].advance;
        }
        resume = stop + (forced ? 1 : 0);
        if (!forced) {
            while (resume < count && isBreakableSpace(items[resume].codePoint))
                ++resume;
        }
        int shownEnd = stop;
        while (shownEnd > start && isSpaceOrNewline(items[shownEnd - 1].codePoint))
            --shownEnd;
        float width = 0;
        for (int i = start; i < shownEnd; ++i)
            width += items[i].advance;
        lines.push_back({start, shownEnd, width});
        if (resume >= count && !(forced && resume == count)) break;
        if (resume == count) {
            // The text ends with "\n": one more, empty line.
            lines.push_back({count, count, 0});
            break;
        }
        start = resume;
    }
    return lines;
}

}  // namespace engine
