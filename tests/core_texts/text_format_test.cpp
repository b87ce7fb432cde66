/*
 * Pins down how support::formatText fills printf-like placeholders from typed arguments, how
 * placeholderKinds reports what a format takes, and how cutUtf8 shortens text. The argument
 * decides the width and must suit the letter; what does not fit stays in the output as written and
 * is logged. LogCapture makes that logging visible to the checks.
 */
#include "core/support/text_format.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine_io/log_capture.h"

namespace {

using support::ArgKind;
using support::cutUtf8;
using support::formatText;
using testing_io::LogCapture;

TEST(TextFormatTest, FillsPlaceholdersWithTheirArguments) {
    const std::int64_t big = 9'000'000'000;
    const std::string nickname = "喆玥";
    EXPECT_EQ(formatText("恭喜您获得%d游戏豆奖励！", 500), "恭喜您获得500游戏豆奖励！");
    EXPECT_EQ(formatText("%lld游戏豆", big), "9000000000游戏豆");
    // The value does not fit into 32 bits, so a formatter that trusted the plain %d would cut it.
    EXPECT_EQ(formatText("%d游戏豆", big), "9000000000游戏豆") << "widths come from the argument, not the letter";
    EXPECT_EQ(formatText("今日已领取%d/%d次", 1, 3), "今日已领取1/3次");
    EXPECT_EQ(formatText("您被玩家“%s”请出了桌子", nickname), "您被玩家“喆玥”请出了桌子");
    EXPECT_EQ(formatText("%s and %s", "text", std::string_view("view")), "text and view");
    EXPECT_EQ(formatText("%d/%02d/%02d", 2016, 3, 1), "2016/03/01");
    EXPECT_EQ(formatText("%d%s/%d%s (%0.1f%%)", 3, "胜", 1, "负", 75.0), "3胜/1负 (75.0%)");
    EXPECT_EQ(formatText("%.1f", 2), "2.0") << "a real placeholder takes a whole number";
    EXPECT_EQ(formatText("[%5d|%-5d|%+d]", 42, 42, 42), "[   42|42   |+42]");
    // The -1 is widened to 64 bits before it is read as unsigned, which gives 2^64 - 1 and not the
    // 32-bit 4294967295.
    EXPECT_EQ(formatText("%x %X %o %u", 255, 255, 8, -1), "ff FF 10 18446744073709551615");
    EXPECT_EQ(formatText("[%4s|%-4s]", "ab", "ab"), "[  ab|ab  ]");
    // Four bytes hold 中 (three bytes) and one byte of 文; that partial character is dropped.
    EXPECT_EQ(formatText("%.4s", "中文字"), "中") << "a text precision cuts between characters";
    EXPECT_EQ(formatText("no placeholder"), "no placeholder");
    EXPECT_EQ(formatText("%s", static_cast<const char*>(nullptr)), "");
}

TEST(TextFormatTest, AFaultyPlaceholderStaysAsWrittenAndIsLogged) {
    struct Case {
        const char* format;
        const char* expected;
    };
    // Each case is given the arguments 7 and "七".
    const Case cases[] = {
        {"%s then %d", "%s then %d"},  // both in the wrong order
        {"%d, %s, %d", "7, 七, %d"},   // one more placeholder than arguments
        {"%n", "%n"},                  // writes through a pointer in printf
        {"%*d", "%*d"},                // takes its width from an argument
        {"%c", "%c"},                  // unsupported
        {"%99999d", "%99999d"},        // a width that asks for a huge result
        {"50%", "50%"},                // a lone '%' at the end
        {"%d%", "7%"},                 // and after a good one
        {"%lz", "%lz"},                // a length without a conversion
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Created anew in each round, so that a case counts its own messages only.
        LogCapture log;
        EXPECT_EQ(formatText(c.format, 7, "七"), c.expected);
        // One message per call, not per placeholder: "%s then %d" has two faults and is still
        // logged once.
        EXPECT_EQ(log.count(c.format), 1u);
    }
    LogCapture log;
    EXPECT_EQ(formatText("%d%%", 7, "left over"), "7%");
    EXPECT_TRUE(log.lines().empty()) << "arguments left over are no fault";
}

TEST(TextFormatTest, ListsWhatEachPlaceholderTakes) {
    using Kinds = std::vector<ArgKind>;
    EXPECT_EQ(support::placeholderKinds("plain"), Kinds{});
    EXPECT_EQ(support::placeholderKinds("100.0%%"), Kinds{});
    EXPECT_EQ(support::placeholderKinds("%lld元 %s %0.1f%% %02d"),
              (Kinds{ArgKind::Integer, ArgKind::Text, ArgKind::Real, ArgKind::Integer}));
    for (const char* bad : {"%", "50%", "%n", "%*d", "%c", "%.99999f", "%ll", "%y"}) {
        SCOPED_TRACE(bad);
        // nullopt sets a faulty format apart from one without placeholders, which gives an empty
        // list.
        EXPECT_EQ(support::placeholderKinds(bad), std::nullopt);
    }
}

TEST(TextFormatTest, CutsNeverSplitACharacter) {
    const std::string text = "a中😀b";  // 1 + 3 + 4 + 1 bytes
    // Indexed by the limit. With limits 5 to 7 the emoji, which ends at byte 8, does not fit yet;
    // limit 10 lies past the end and gives the whole text.
    const char* expected[] = {"", "a", "a", "a", "a中", "a中", "a中", "a中", "a中😀", "a中😀b", "a中😀b"};
    for (std::size_t limit = 0; limit <= text.size() + 1; ++limit) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(cutUtf8(text, limit), expected[limit]);
    }
    // Bytes that form no character are cut one by one.
    EXPECT_EQ(cutUtf8("\xE4\xB8x\xA0yz", 4), "\xE4\xB8x\xA0");
    EXPECT_EQ(cutUtf8("ab\xE4\xB8", 4), "ab\xE4\xB8");
}

}  // namespace
