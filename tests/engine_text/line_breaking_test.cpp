#include "engine/text/line_breaking.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/text/utf8.h"

namespace engine {
namespace {

/// Breaks a text whose characters are all one unit wide and answers the lines as shown.
std::vector<std::u32string> lines(std::u32string_view text, float width) {
    std::vector<LineItem> items;
    for (char32_t c : text)
        items.push_back({c, c == U'\n' ? 0.0f : 1.0f});
    std::vector<std::u32string> out;
    for (const LineSpan& span : breakLines(items, width)) {
        out.emplace_back(text.substr(span.begin, span.end - span.begin));
        EXPECT_EQ(span.width, static_cast<float>(span.end - span.begin));
    }
    return out;
}

struct BreakCase {
    std::u32string_view text;
    float width;
    std::vector<std::u32string> expected;
};

TEST(LineBreaking, BreaksBetweenChineseAtSpacesAndNeverBeforeClosingPunctuation) {
    const BreakCase cases[] = {
        {U"一二三四五", 3, {U"一二三", U"四五"}},
        {U"hello world", 7, {U"hello", U"world"}},
        {U"hello   world", 7, {U"hello", U"world"}},  // spaces at the break vanish
        {U"abcdefgh", 3, {U"abc", U"def", U"gh"}},    // a word longer than the line is cut
        {U"一二，三", 2, {U"一", U"二，", U"三"}},    // the comma takes its character along
        {U"好的。", 2, {U"好", U"的。"}},
        {U"一（二）", 3, {U"一", U"（二）"}},  // brackets keep to what they enclose
        {U"中文abc", 3, {U"中文", U"abc"}},    // a Latin word after Chinese stays whole
        {U"一二三四五", 0, {U"一二三四五"}},   // unbounded: one line
        {U"a\n\nb", 0, {U"a", U"", U"b"}},
        {U"ab\n", 10, {U"ab", U""}},
        {U"", 5, {U""}},
    };
    for (const BreakCase& c : cases) {
        EXPECT_EQ(lines(c.text, c.width), c.expected) << encodeUtf8(c.text) << " at " << c.width;
    }
}

TEST(LineBreaking, PicturesMayStandAloneBetweenWords) {
    EXPECT_TRUE(canBreakBetween(U'a', 0));
    EXPECT_TRUE(canBreakBetween(0, U'a'));
    EXPECT_FALSE(canBreakBetween(U'a', U'b'));
    EXPECT_FALSE(canBreakBetween(0, U'。'));
}

}  // namespace
}  // namespace engine
