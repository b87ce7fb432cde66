/*
 * Checks decoding and encoding of UTF-8, mostly with malformed input. A bad sequence gives one
 * replacement mark for each of its bytes, and decoding goes on with the next byte, so the good
 * text around it survives.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr char32_t R = kReplacementCharacter;

struct DecodeCase {
    const char* name;
    std::string_view bytes;
    std::u32string expected;
};

TEST(Utf8, DecodesWellFormedTextAndReplacesEveryBadByte) {
    // A cut off character of two bytes gives two marks. F4 90 80 80 would be 0x110000, one past
    // the last code point 0x10FFFF, and gives four.
    const DecodeCase cases[] = {
        {"ascii and Chinese", "a中b", U"a中b"},
        {"four-byte", "\xF0\x9F\x80\x84", U"\U0001F004"},
        {"stray continuation", "x\x80y", {U'x', R, U'y'}},
        {"impossible lead", "\xFF\xFE", {R, R}},
        {"cut off at the end", "中\xE4\xB8", {U'中', R, R}},
        {"lead then ascii",
         "\xE4"
         "a",
         {R, U'a'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"above the last code point", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"empty", "", U""},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.name;
    }
}

TEST(Utf8, EncodingRoundTripsAndRepairsBadCodePoints) {
    const std::u32string text = U"四人麻将 ok \U0001F004";
    EXPECT_EQ(decodeUtf8(encodeUtf8(text)), text);
    // A surrogate and a value past 0x10FFFF have no UTF-8 form, so each is written as one mark.
    EXPECT_EQ(encodeUtf8(std::u32string{0xD800, 0x110000}), "\uFFFD\uFFFD");
}

}  // namespace
}  // namespace engine
