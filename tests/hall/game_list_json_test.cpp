#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hall/home/game_detail_web.h"

namespace {

TEST(GameListJson, ReadsTheSixMembersAndTakesBadOnesAsEmpty) {
    const auto list = ReadGameListJson(R"({"title": {"imageRoot": "http://h/icons/"}, "games": [
        {"name": "麻将", "icon": "a.png", "iostoken": "vididi://", "androidtoken": "com.a", "appstorepath": "s",
         "apkpath": "http://h/a.apk"},
        {"name": 7, "icon": null, "iostoken": ["x"]},
        "not an object"]})");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->imageRoot, "http://h/icons/");
    ASSERT_EQ(list->games.size(), 3u);
    const GameDetailWeb& first = *list->games[0];
    EXPECT_EQ(first.name, "麻将");
    EXPECT_EQ(first.icon, "a.png");
    EXPECT_EQ(first.iostoken, "vididi://");
    EXPECT_EQ(first.androidtoken, "com.a");
    EXPECT_EQ(first.appstorepath, "s");
    EXPECT_EQ(first.apkpath, "http://h/a.apk");
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(list->games[i]->name, "");
        EXPECT_EQ(list->games[i]->icon, "");
        EXPECT_EQ(list->games[i]->iostoken, "");
    }
}

TEST(GameListJson, AListThatIsNotThereIsEmptyAndTextThatIsNotJsonIsNothing) {
    struct Case {
        const char* text;
        bool parses;
    };
    const Case cases[] = {
        {R"({"title": 3})", true},
        {R"({"games": {"name": "x"}})", true},
        {"[1, 2]", true},
        {R"({"games": "many"})", true},
        {"{not json", false},
        {"", false},
        {R"({"games": [{"name": "x")", false},
    };
    for (const Case& c : cases) {
        const auto list = ReadGameListJson(c.text);
        EXPECT_EQ(list.has_value(), c.parses) << c.text;
        if (list) {
            EXPECT_TRUE(list->games.empty()) << c.text;
            EXPECT_EQ(list->imageRoot, "") << c.text;
        }
    }
}

TEST(GameListJson, OnlyAPlainFileNameOfItsOwnMayBeAnIcon) {
    struct Case {
        std::string icon;
        bool storable;
    };
    const std::vector<Case> cases = {
        {"mahjong.png", true},
        {"麻将.png", true},
        {"../escape.png", false},
        {"/etc/passwd", false},
        {"icons/a.png", false},
        {"a\\b.png", false},
        {"..", false},
        {".hidden.png", false},
        {"", false},
        {"gamelist.json", false},
        {"account.json", false},
        {"a\nb.png", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsStorableIconName(c.icon, "gamelist.json"), c.storable) << c.icon;
}

TEST(GameListJson, TheLaunchSchemeIsTheTokenWithoutItsSeparator) {
    EXPECT_EQ(SchemeOfLaunchToken("other://"), "other");
    EXPECT_EQ(SchemeOfLaunchToken("ab"), "");
    EXPECT_EQ(SchemeOfLaunchToken(":/:"), "");
    EXPECT_EQ(SchemeOfLaunchToken(std::string(100, 'x')).size(), 97u);
}

}  // namespace
