#include "platform/text_convert.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/host_bridge.h"

namespace {

// 喆 and 玥 are in GBK but not in GB2312.
const std::string kRareNameGbk = "\x86\xB4\xAB\x68";
const std::string kRareNameUtf8 = "喆玥";

struct GbkCase {
    const char* label;
    std::string gbk;
    std::string utf8;
};

const GbkCase kGbkCases[] = {
    {"ascii", "Player 1", "Player 1"},
    {"common characters", "\xCB\xC4\xC8\xCB\xC2\xE9\xBD\xAB", "四人麻将"},
    {"characters outside GB2312", kRareNameGbk, kRareNameUtf8},
    {"mixed", "a\xD6\xD0\xCE\xC4", "a中文"},
    {"single-byte euro", "\x80", "€"},
    {"empty", "", ""},
};

TEST(GbkToUtf8, ConvertsEachKindOfCharacter) {
    for (const auto& c : kGbkCases) {
        std::string out = "stale";
        EXPECT_EQ(string_util::char2utf8(c.gbk, out), 0) << c.label;
        EXPECT_EQ(out, c.utf8) << c.label;
        EXPECT_EQ(GBToUTF_8(c.gbk.data(), static_cast<int>(c.gbk.size())), c.utf8) << c.label;
    }
}

TEST(GbkToUtf8, InvalidOrCutSequenceGivesEmptyTextAndError) {
    for (const std::string bad : {"\xFF\xFE", "\x81\x20", "ok\xD6", "\xD6\xD0\x81"}) {
        std::string out = "stale";
        EXPECT_LT(string_util::char2utf8(bad, out), 0);
        EXPECT_EQ(out, "");
        EXPECT_EQ(GBToUTF_8(bad.data(), static_cast<int>(bad.size())), "");
    }
}

TEST(GbkToUtf8, BufferRuleCoversTheLargestGrowth) {
    EXPECT_EQ(string_util::gbkToUtf8Capacity(5), 18u);
    // A single-byte euro grows from one byte to three, the most any GBK character grows.
    const std::string euros(50, '\x80');
    std::string out;
    ASSERT_EQ(string_util::char2utf8(euros, out), 0);
    EXPECT_EQ(out.size(), 150u);
    EXPECT_LE(out.size(), string_util::gbkToUtf8Capacity(euros.size()));
}

TEST(Utf8ToGbk, RoundTripsEveryCase) {
    for (const auto& c : kGbkCases) {
        EXPECT_EQ(string_util::utf8ToGbk(c.utf8), c.gbk) << c.label;
        EXPECT_EQ(UTF_8ToGB(c.utf8.data(), static_cast<int>(c.utf8.size())), c.gbk) << c.label;
    }
}

TEST(Utf8ToGbk, MissingCharacterBecomesQuestionMarkButMalformedInputFails) {
    EXPECT_EQ(string_util::utf8ToGbk("a😀b"), "a?b");
    // Overlong slash, lone continuation, surrogate half, cut sequence, past U+10FFFF.
    for (const std::string bad : {"\xC0\xAF", "\x80", "\xED\xA0\x80", "\xE4\xB8", "\xF4\x90\x80\x80"}) {
        EXPECT_EQ(string_util::utf8ToGbk(bad), std::nullopt);
        EXPECT_EQ(UTF_8ToGB(bad.data(), static_cast<int>(bad.size())), "");
    }
}

TEST(Utf16, RoundTripsAndRefusesBrokenInput) {
    const std::string text = "a中😀";
    const std::u16string wide = UTF_8ToUnicode(text);
    EXPECT_EQ(wide, (std::u16string{u'a', u'中', 0xD83D, 0xDE00}));
    EXPECT_EQ(UnicodeToUTF_8(wide), text);
    EXPECT_EQ(UTF_8ToUnicode("\xE4\xB8"), u"");
    EXPECT_EQ(UnicodeToUTF_8(std::u16string{0xDE00}), "");
    EXPECT_EQ(UnicodeToUTF_8(std::u16string{0xD83D, u'a'}), "");
}

TEST(ToUtf8, TextTablesPassUnchanged) {
    EXPECT_STREQ(ToUTF8("麻将"), "麻将");
    EXPECT_EQ(ToUTF8(std::string("麻将")), "麻将");
}

/// Counts conversions, to show which texts reach the host.
class CountingHost : public platform::Host {
public:
    std::optional<std::string> toGbk(std::string_view utf8) override {
        ++conversions;
        return Host::toGbk(utf8);
    }
    int conversions = 0;
};

TEST(OutgoingText, EncodedAsGbkThroughTheHostAndEmptyWithoutAsking) {
    auto host = std::make_shared<CountingHost>();
    platform::installHost(host);
    EXPECT_EQ(androidUtf8ToMultiByte(nullptr), "");
    EXPECT_EQ(androidUtf8ToMultiByte(""), "");
    EXPECT_EQ(host->conversions, 0);

    EXPECT_EQ(androidUtf8ToMultiByte(kRareNameUtf8.c_str()), kRareNameGbk);
    EXPECT_EQ(androidUtf8ToMultiByte("\xE4\xB8"), "");
    EXPECT_EQ(host->conversions, 2);
    platform::installHost(nullptr);
}

}  // namespace
