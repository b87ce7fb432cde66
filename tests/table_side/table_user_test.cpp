// The player frames: how money and win rates are written, the four seats filled from the table's users (names,
// money with unit marks, heads clipped and replaced, ready marks, onlookers and empty seats left out), the info
// frame that a portrait opens for two seconds, and the start button.
#include "table/players/table_user.h"

#include <gtest/gtest.h>

#include "engine/render/clipping_node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "side_fixture.h"

namespace {

using sidetest::shown;
using sidetest::SideTest;
using sidetest::visible;

TEST(TableMoney, AbbreviatesOtherPlayersMoney) {
    struct Case {
        std::int64_t money;
        bool inFull;
        const char* text;
        STableMoneyText::EUnit unit;
    };
    const Case cases[] = {
        {99'999, false, "99999", STableMoneyText::Unit_None},
        {100'000, false, "10.0", STableMoneyText::Unit_Wan},
        {999'999, false, "100.0", STableMoneyText::Unit_Wan},
        {1'234'567, false, "123", STableMoneyText::Unit_Wan},
        {99'999'999, false, "9999", STableMoneyText::Unit_Wan},
        {123'456'789, false, "1.2", STableMoneyText::Unit_Yi},
        {-2'500'000, false, "-2500000", STableMoneyText::Unit_None},
        {123'456'789, true, "123456789", STableMoneyText::Unit_None},
    };
    for (const Case& c : cases) {
        const STableMoneyText written = FormatTableMoney(c.money, c.inFull);
        EXPECT_EQ(written.text, c.text) << c.money;
        EXPECT_EQ(written.unit, c.unit) << c.money;
    }
}

TEST(TableMoney, WinRates) {
    EXPECT_EQ(FormatWinRate(0, 5, 1), "0%");
    EXPECT_EQ(FormatWinRate(3, 1, 0), "75.0%");
    EXPECT_EQ(FormatWinRate(1, 1, 1), "33.3%");
    EXPECT_EQ(FormatWinRate(7, 0, 0), "100.0%");
}

class TableUserTest : public SideTest {
protected:
    void SetUp() override {
        SideTest::SetUp();
        layout = addLayout("shouyouStart/Game");
        ASSERT_NE(layout, nullptr);
        frames = engine::make<CTableUser>();
    }
    void TearDown() override {
        frames = nullptr;
        layout = nullptr;
        SideTest::TearDown();
    }

    /// The head picture clipped into a portrait, or "" when the portrait holds no single head.
    std::string headOf(int seat) const {
        auto* portrait = layout->findByName<engine::Button>("Button_PlayerPortait" + std::to_string(seat));
        if (!portrait) return {};
        std::vector<engine::ClippingNode*> clips;
        for (engine::Node* child : portrait->children())
            if (auto* clip = dynamic_cast<engine::ClippingNode*>(child)) clips.push_back(clip);
        if (clips.size() != 1 || clips[0]->childCount() != 1) return {};
        auto* head = dynamic_cast<engine::Button*>(clips[0]->children()[0]);
        return head ? head->pictureName(engine::Button::State::Normal) : std::string();
    }

    engine::Ref<engine::Widget> layout;
    engine::Ref<CTableUser> frames;
};

TEST_F(TableUserTest, FillsTheSeatsAroundTheOwnChair) {
    // The player sits at server chair 2: chair 3 is on his right, 0 opposite, 1 on his left.
    seat(kOwnId, 2, 1, "自己的旧名字", 123'456'789, 11);
    seat(20, 3, Varnesk::UserStatus_Ready, "右边", 1'234'567, 5);
    seat(21, 0, 1, "对面", 99'999, 11);
    auto& onlooker = seat(22, 1, 6, "旁观者", 50);
    onlooker.nWinCount = 3;
    frames->InitUI(layout.get());
    frames->UpdateUI();
    tap(layout->findByName("Button_PlayerPortait1"));
    shot("player_frames");

    // The own seat shows the own account's name and head, and the money in full.
    EXPECT_EQ(shown(layout.get(), "TextField_PlayerName0"), "我自己");
    EXPECT_EQ(headOf(0), "avatar/3.jpg");
    EXPECT_EQ(shown(layout.get(), "AtlasLabel_Youxidou0"), "123456789");
    EXPECT_FALSE(visible(layout.get(), "Image_Zifu_Yi0"));

    EXPECT_EQ(shown(layout.get(), "TextField_PlayerName1"), "右边");
    EXPECT_EQ(headOf(1), "avatar/5.jpg");
    EXPECT_EQ(shown(layout.get(), "AtlasLabel_Youxidou1"), "123");
    ASSERT_TRUE(visible(layout.get(), "Image_Zifu_Wan1"));
    EXPECT_EQ(layout->findByName("Image_Zifu_Wan1")->position(), engine::Vec2(45, 13));
    EXPECT_TRUE(visible(layout.get(), "Image_Ready1"));

    EXPECT_EQ(shown(layout.get(), "TextField_PlayerName2"), "对面");
    EXPECT_EQ(headOf(2), "avatar/0.jpg");  // head 11 is no head of ours
    EXPECT_EQ(shown(layout.get(), "AtlasLabel_Youxidou2"), "99999");
    EXPECT_FALSE(visible(layout.get(), "Image_Ready2"));

    // An onlooker takes no frame, and no seat shows a frame without its user.
    EXPECT_FALSE(visible(layout.get(), "Panel_UserInfo_3"));
    EXPECT_FALSE(visible(layout.get(), "TextField_PlayerName3"));

    // A refresh after a change replaces the head and the marks instead of adding to them.
    app().mapRoomUsers[20].wHeadID = 7;
    app().mapRoomUsers[20].nStatus = 1;
    app().mapRoomUsers[20].llGold = 100'000'000;
    frames->UpdateUI();
    EXPECT_EQ(headOf(1), "avatar/7.jpg");
    EXPECT_FALSE(visible(layout.get(), "Image_Ready1"));
    EXPECT_FALSE(visible(layout.get(), "Image_Zifu_Wan1"));
    EXPECT_TRUE(visible(layout.get(), "Image_Zifu_Yi1"));
    EXPECT_EQ(shown(layout.get(), "AtlasLabel_Youxidou1"), "1.0");
}

TEST_F(TableUserTest, ALongNicknameIsCutAtAWholeCharacterToFitItsFrame) {
    seat(kOwnId, 0, 1, "我");
    const std::string longNames[] = {"一二三四五六七八九十壹贰", "abcdefghijklmnopqrstuvwxyz", "麻将ABCDEFGHIJ高手"};
    for (const std::string& name : longNames) {
        seat(20, 1, 1, name);
        frames->InitUI(layout.get());
        frames->UpdateUI();
        auto* text = layout->findByName<engine::Text>("TextField_PlayerName1");
        ASSERT_NE(text, nullptr);
        const std::string shownName = text->string();
        const std::string mark = "\u2026";
        ASSERT_GT(shownName.size(), mark.size()) << name;
        ASSERT_EQ(shownName.substr(shownName.size() - mark.size()), mark) << name;
        const std::string kept = shownName.substr(0, shownName.size() - mark.size());
        EXPECT_EQ(name.compare(0, kept.size(), kept), 0) << "a prefix of the name: " << shownName;
        ASSERT_LT(kept.size(), name.size());
        EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80) << "cut between characters";
        const float frameWidth = layout->findByName("Panel_UserInfo_1")->contentSize().width;
        // The text's area is fixed; the width its glyphs take is what must fit.
        engine::Ref<engine::Label> measure(engine::Label::create(shownName, text->font()));
        EXPECT_LE(measure->contentSize().width, frameWidth - 12) << shownName;
        EXPECT_GT(measure->contentSize().width, frameWidth / 2) << "cut no more than it must: " << shownName;
    }
    shot("player_frame_long_name");
}

TEST_F(TableUserTest, NotSeatedShowsNoFrameAndAPointsGameShowsPoints) {
    seat(20, 1, 1, "别人");
    frames->InitUI(layout.get());
    frames->UpdateUI();
    for (int s = 0; s < CTableUser::kSeats; ++s)
        EXPECT_FALSE(visible(layout.get(), "Panel_UserInfo_" + std::to_string(s))) << s;

    app().nSelServerID = 104;
    seat(kOwnId, 0, 1, "我");
    auto& other = seat(21, 1, 1, "积分玩家", 5'000'000);
    other.nScore = static_cast<std::uint32_t>(-12);
    frames->UpdateUI();
    EXPECT_EQ(shown(layout.get(), "AtlasLabel_Youxidou1"), "-12");
    EXPECT_FALSE(visible(layout.get(), "Image_Zifu_Wan1"));
    EXPECT_EQ(layout->findByName("FrameInfo_GameMoney1")->inspectText(), "-12");
    EXPECT_TRUE(layout->findByName("Image_fen1")->isVisible());
}

TEST_F(TableUserTest, APortraitOpensItsInfoFrameForTwoSeconds) {
    seat(kOwnId, 0, 1, "我");
    auto& other = seat(20, 2, 1, "对家", 300);
    other.nWinCount = 3;
    other.nLoseCount = 1;
    frames->InitUI(layout.get());
    frames->UpdateUI();
    engine::Widget* info = layout->findByName("Image_InfoFrame_2");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->isVisible());

    tap(layout->findByName("Button_PlayerPortait2"));
    EXPECT_TRUE(info->isVisibleOnScreen());
    EXPECT_EQ(shown(layout.get(), "FrameInfo_Name2"), "对家");
    EXPECT_EQ(shown(layout.get(), "FrameInfo_Percent2"), "75.0%");
    EXPECT_EQ(shown(layout.get(), "FrameInfo_GameMoney2"), "300");
    EXPECT_EQ(shown(layout.get(), "AtlasLabel_userID_2"), "20");
    advance(1.9f);
    EXPECT_TRUE(info->isVisible());
    advance(0.2f);
    EXPECT_FALSE(info->isVisible());

    // A second touch while it is open closes it at once, and the closing delay of the first is gone.
    tap(layout->findByName("Button_PlayerPortait2"));
    advance(1.0f);
    tap(layout->findByName("Button_PlayerPortait2"));
    EXPECT_FALSE(info->isVisible());
    tap(layout->findByName("Button_PlayerPortait2"));
    advance(1.5f);
    EXPECT_TRUE(info->isVisible());
}

TEST_F(TableUserTest, TheStartButtonShowsTheReadyNoteUnlessReadyWasSentBefore) {
    seat(kOwnId, 0, 1, "我");
    frames->InitUI(layout.get());
    frames->UpdateUI();
    ASSERT_TRUE(visible(layout.get(), "Button_StartGame"));
    EXPECT_FALSE(visible(layout.get(), "Panel_ReadyMajiang"));
    tap(layout->findByName("Button_StartGame"));
    EXPECT_TRUE(visible(layout.get(), "Panel_ReadyMajiang"));
    advance(0.5f);  // the press effect's copy of the button has gone

    // Being ready hides the start button at the next refresh.
    app().mapRoomUsers[kOwnId].nStatus = Varnesk::UserStatus_Ready;
    frames->UpdateUI();
    EXPECT_FALSE(visible(layout.get(), "Button_StartGame"));

    // A second hand has sent its ready already: the button is not offered.
    app().setbGameAgain(true);
    engine::Ref<engine::Widget> again = addLayout("shouyouStart/Game");
    engine::Ref<CTableUser> second = engine::make<CTableUser>();
    second->InitUI(again.get());
    EXPECT_FALSE(visible(again.get(), "Button_StartGame"));
}

}  // namespace
