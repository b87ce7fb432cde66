/*
 * Converts between UTF-8 and code points without keeping state. Both directions share the same
 * upper limit and surrogate test, so the decoder never yields a value that the encoder would
 * replace. Decoding takes the length of a sequence from its lead byte, encoding from the size of
 * the value.
 */
#include "engine/text/utf8.h"

#include <cstdint>

namespace engine {

namespace {

struct SequenceRule {
    std::uint8_t leadMask;
    std::uint8_t leadValue;
    int continuationBytes;
    char32_t smallest;  // anything below is an overlong form
};

constexpr SequenceRule kRules[] = {
    {0xE0, 0xC0, 1, 0x80},
    {0xF0, 0xE0, 2, 0x800},
    {0xF8, 0xF0, 3, 0x10000},
};

constexpr char32_t kLargestCodePoint = 0x10FFFF;

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    // Each pass of the loop consumes at least one byte and emits one code point, so this is
    // enough.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        const SequenceRule* rule = nullptr;
        // The patterns exclude each other, so at most one rule matches; 0x80 to 0xBF and 0xF8
        // upwards match none.
        for (const SequenceRule& r : kRules) {
            if ((lead & r.leadMask) == r.leadValue) rule = &r;
        }
        // A stray continuation byte, an impossible lead, or a tail cut off by the end of the text.
        if (!rule || utf8.size() - i <= static_cast<std::size_t>(rule->continuationBytes)) {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        // For E2 82 AC the lead leaves 2, then (2 << 6) | 2 = 130, and (130 << 6) | 0x2C = 0x20AC.
        char32_t value = lead & static_cast<std::uint8_t>(~rule->leadMask);
        bool wellFormed = true;
        for (int k = 1; k <= rule->continuationBytes; ++k) {
            const auto next = static_cast<std::uint8_t>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                wellFormed = false;
                break;
            }
            value = (value << 6) | (next & 0x3F);
        }
        if (!wellFormed || value < rule->smallest || value > kLargestCodePoint || isSurrogate(value)) {
            out.push_back(kReplacementCharacter);
            // Steps over the lead alone, so the bytes after it are examined afresh: C0 80 gives
            // two replacement marks, and a letter after a broken lead survives.
            ++i;
            continue;
        }
        out.push_back(value);
        i += rule->continuationBytes + 1;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    // Swapped before the length is chosen, so a value that cannot be encoded comes out as the
    // three bytes EF BF BD.
    if (c > kLargestCodePoint || isSurrogate(c)) c = kReplacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints)
        appendUtf8(out, c);
    return out;
}

}  // namespace engine
