// The table scene's parts on a table of its own, without a server: the meld rows with their multipliers and
// piles, the chow chooser's forms, the tiles a claim takes from the hand, the buttons an offer shows and the
// countdown that runs with them, and the message gate after a notice.
#include <array>

#include <gtest/gtest.h>

#include "core/game_app.h"
#include "engine/io/files.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/ui/atlas_text.h"
#include "support/gl_test.h"
#include "table/model/game_data.h"
#include "table/scene/main_game_scene.h"

namespace {

using Tiles = std::vector<std::int8_t>;
// Closes a group in a flat meld list. A group without it is not counted at all, as the last case
// of MultiplierCountsReadEachGroup shows.
constexpr std::int8_t kEnd = -1;

// Stands in for the server in both directions: a test writes what would have arrived into
// CGameData and calls the matching Listen method of the scene, and whatever the scene answers
// lands in sent.
class SceneParts : public engine::testing::GlTest {
protected:
    SceneParts() : GlTest({720, 1280}, {640, 1136}) {}

    // The audio driver is chosen before GlTest::SetUp because SDL reads the variable when its
    // audio starts. When the ASSERT fails, gtest skips the test body but still runs TearDown, so
    // TearDown has to cope with a null table.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        GlTest::SetUp();
        engine::Files::setSearchPath({assetFolder(), MAHJONG_SOURCE_ASSETS, MAHJONG_ASSETS});
        CGameApp::Inst()->setbVisitor(false);
        table = CMainGameScene::Create();
        ASSERT_NE(table, nullptr);
        engine::Director::instance().replaceScene(table.get());
        drawFrame(0.016f);
        drawFrame(0.016f);
        sent.clear();
        // The callback keeps the op code and drops its other two arguments. It captures this
        // fixture, so it must not be called after the test; TearDown ends with the CGameData
        // instance that holds it.
        CGameData::GetInst()->SetOpSender([this](char, int op, int) { sent.push_back(op); });
    }
    // The fixture lets go of its scene first, then of the game data the scene works on, and leaves
    // the base class's set-up for last.
    void TearDown() override {
        table.reset();
        CGameData::DestroyInst();
        GlTest::TearDown();
    }
    // Advances in steps of 0.05 s and rounds up to whole steps: run(0.12f) draws three frames,
    // 0.15 s in all. Checks around a deadline therefore need more than one step of margin, as 1.9
    // s has before 2 s.
    void run(float seconds) {
        for (float done = 0; done < seconds; done += 0.05f)
            drawFrame(0.05f);
    }
    // Null when the layout has no child with this tag; the tests use that to prove a tile is gone.
    engine::Node* tile(int tag) const { return table->GetLayout()->childByTag(tag); }
    // An absent label reads as an empty string, so a comparison fails instead of the test
    // crashing.
    std::string countdown() const {
        auto* label = table->GetLayout()->findByName<engine::AtlasText>("AtlasLabel_jishiqi_num");
        return label ? label->string() : std::string();
    }

    engine::Ref<CMainGameScene> table;
    std::vector<int> sent;
};

TEST_F(SceneParts, MultiplierCountsReadEachGroup) {
    struct Case {
        Tiles melds;
        std::vector<int> counts;
    };
    // The counts of a group are followed by 255, so several groups fit in one flat result: the
    // third case gives 1, 1, 1, 2, 255 for its first group and 1, 1, 1, 255 for 7 8 9.
    const Case cases[] = {
        {{31, 32, 33, 34, 54, 55, kEnd}, {1, 2, 255}},
        {{5, 5, 5, kEnd}, {1, 1, 1, 255}},
        {{31, 54, 32, 54, 33, 54, 48, 21, 55, kEnd, 7, 8, 9, kEnd}, {1, 1, 1, 2, 255, 1, 1, 1, 255}},
        {{5, 5, 5}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMainGameScene::MultiplierCounts(c.melds), c.counts);
}

TEST_F(SceneParts, MeldRowsDrawGroupsWildTilesAndPiles) {
    CGameData& data = *CGameData::GetInst();
    data.tilesInfo[3].vecChick = {21, 21, 21};
    // A kong, then the winds set with a wild tile, then a face-down group.
    const Tiles melds = {6, 6, 6, 6, kEnd, 31, 54, 32, 54, 33, 54, 48, 21, 55, kEnd, 0, 0, 0, kEnd};
    table->_ShowCPKTiles(3, melds);
    // Seat 3 starts at 300, and a tile's tag adds its index in the filtered row, end marks
    // included. The kong has 0 to 3 and its mark 4, so 31 is at 5, 48 at 8 and the first face-down
    // tile at 10. The 54s, the 55 and the 21 behind 48 take no index.
    const int base = CMainGameScene::kMeldTagBase + 300;
    ASSERT_NE(tile(base + 3), nullptr);
    EXPECT_EQ(tile(base + 3)->localZOrder(), 30) << "the fourth tile of a kong lies above its neighbours";
    EXPECT_EQ(tile(base + 2)->localZOrder(), 12);
    // Filtered: 6 6 6 6 | 31 32 33 48 | 0 0 0 |, so the wild tile is index 8 with its face and mark.
    ASSERT_NE(tile(base + 8), nullptr);
    EXPECT_EQ(tile(base + 8)->childCount(), 2u);
    EXPECT_EQ(tile(base + 5)->childCount(), 1u);
    ASSERT_NE(tile(base + 10), nullptr);
    EXPECT_EQ(tile(base + 10)->childCount(), 0u) << "a face-down tile has no face";
    // Multipliers: the kong's three hidden frames, then the set's four, the last one showing ×1.
    const int badges = CMainGameScene::kMultiplierTagBase + 3 * CMainGameScene::kMultiplierTagsPerSeat;
    EXPECT_FALSE(tile(badges + 0)->isVisible());
    EXPECT_FALSE(tile(badges + 4)->isVisible());
    EXPECT_TRUE(tile(badges + 7)->isVisible());
    // The pile of three wild tiles shows one with the count of the others.
    engine::Node* pile = tile(CMainGameScene::kChickTagBase + 300);
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->childCount(), 2u);

    // Drawing again replaces every tag; removing the pile removes seat 3's too.
    table->_ShowCPKTiles(3, {7, 8, 9, kEnd});
    // The new row ends long before index 8, so this tile would survive if drawing merely overwrote
    // the tags it reuses.
    EXPECT_EQ(tile(base + 8), nullptr);
    table->DeleteFlatOne(3);
    EXPECT_EQ(tile(CMainGameScene::kChickTagBase + 300), nullptr);
}

TEST_F(SceneParts, ChowFormsFollowTheHand) {
    struct Case {
        Tiles hand;
        int tile;
        std::array<bool, 3> forms;
    };
    // The forms are left, middle and right, named for where the claimed tile's partners lie: for 3
    // they need 1 2, 2 4 and 4 5. The hand 2 4 5 6 lacks the 1, so it has the last two.
    const Case cases[] = {
        {{1, 2, 4}, 3, {true, true, false}},  {{7, 8, 11}, 9, {true, false, false}},
        {{2, 3}, 1, {false, false, true}},    {{2, 4, 5, 6}, 3, {false, true, true}},
        {{12, 14}, 13, {false, true, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMainGameScene::PossibleChows(c.hand, c.tile), c.forms) << c.tile;
}

TEST_F(SceneParts, TheChooserOffersTheChowsTheHandCanMake) {
    CGameData& data = *CGameData::GetInst();
    // With a 3 on offer, 1 2 makes the left chow and 2 4 the middle one; 4 without 5 leaves the
    // right one out.
    data.tilesInfo[0].vecHand = {1, 2, 4, 7, 8};
    table->UpdateTiles(0);
    data.byOpReqTile = 3;
    data.nOpReqMask = MjOp_ChowLeft | MjOp_ChowMid | MjOp_GiveUp;
    table->ListenOpRequestMsg();
    table->OnBtnChow();
    EXPECT_TRUE(sent.empty()) << "two forms: nothing goes out before the choice";
    engine::Widget* layout = table->GetLayout();
    engine::Widget* left = layout->findByName("Button_btnLeftChowBg");
    engine::Widget* middle = layout->findByName("Button_btnMidChowBg");
    engine::Widget* right = layout->findByName("Button_btnRightChowBg");
    ASSERT_TRUE(layout->findByName("Panel_layMutiyChow")->isVisible());
    EXPECT_TRUE(left->isVisible());
    EXPECT_TRUE(middle->isVisible());
    EXPECT_FALSE(right->isVisible());
    EXPECT_LT(left->position().x, middle->position().x);
    engine::Widget* slot = middle->findByName("Image_0");
    EXPECT_EQ(slot->childCount(), 2u) << "each slot shows its tile body and the tile's face";

    // The widget passed in decides which chow is sent, and the choice also closes the offer.
    table->CallMutliySelect(middle);
    EXPECT_EQ(sent, std::vector<int>{MjOp_ChowMid});
    EXPECT_FALSE(layout->findByName("Panel_layMutiyChow")->isVisible());
    EXPECT_EQ(slot->childCount(), 1u) << "the face goes";
    EXPECT_EQ(slot->inspectPicture(), "Stay_Card.png") << "the tile body stays";
    EXPECT_FALSE(data.getbOping());
}

TEST_F(SceneParts, OfferedButtonsLineUpAndTheCountdownEndsThem) {
    table->ShowCurOpButtons(0x2822);
    const int first = CMainGameScene::kOpButtonFirstTag;
    EXPECT_EQ(table->VisibleOpButtonTags(),
              (std::vector<int>{first + CMainGameScene::OpBtn_Pass, first + CMainGameScene::OpBtn_Pong,
                                first + CMainGameScene::OpBtn_Win}));
    EXPECT_GT(tile(first)->position().x, tile(first + CMainGameScene::OpBtn_Pong)->position().x)
        << "buttons run from right to left";
    // Touchable above the input cover, clear of the own hand.
    EXPECT_GT(tile(first)->localZOrder(), table->GetLayout()->findByName("Panel_roof")->localZOrder());
    EXPECT_GT(tile(first)->position().y - 65, 118);

    table->UpdateTimer();
    EXPECT_EQ(countdown(), "15");
    run(0.25f);
    EXPECT_EQ(countdown(), "14");
    // After about 13 s the count has stepped 14 times, from 15 to 1, because the first step comes
    // almost at once and not after a full second. The buttons are already gone at 1, before the
    // count reaches 0.
    run(12.8f);
    EXPECT_EQ(countdown(), "1");
    EXPECT_TRUE(table->VisibleOpButtonTags().empty());
    run(2.0f);
    EXPECT_EQ(countdown(), "0");
    EXPECT_TRUE(sent.empty()) << "the server applies the default";
}

TEST_F(SceneParts, PassingWhileTrustedEndsTrust) {
    CGameData::GetInst()->setbTrust(true);
    table->ShowCurOpButtons(MjOp_GiveUp | MjOp_Pong);
    table->OnBtnGiveUp();
    EXPECT_FALSE(CGameData::GetInst()->getbTrust());
    EXPECT_EQ(sent, std::vector<int>{MjOp_GiveUp});
}

// Trust takes a win when there is one and passes a claim; a ready hand lets a tile go; with
// neither set, nothing is sent for the player.
TEST_F(SceneParts, AutoPlayAnswersTwoSecondsAfterTheOffer) {
    struct Case {
        bool trusted;
        bool ready;
        std::uint32_t offer;
        std::vector<int> answer;
    };
    const Case cases[] = {
        {true, false, MjOp_Win800 | MjOp_GiveUp, {MjOp_Win800}},
        {true, false, MjOp_Pong | MjOp_GiveUp, {MjOp_GiveUp}},
        {false, true, MjOp_DisCard, {MjOp_DisCard}},
        {false, false, MjOp_DisCard, {}},
    };
    CGameData& data = *CGameData::GetInst();
    data.tilesInfo[0].vecHand = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 35};
    table->UpdateTiles(0);
    data.drawInfo[0].byTile = 35;
    // Puts the drawn 35 on the table beside the thirteen tiles, so that the discard cases have a
    // drawn tile.
    table->ListenDrawMsg(0);
    for (const Case& c : cases) {
        sent.clear();
        data.setbTrust(c.trusted);
        data.setbReadyHand(c.ready);
        data.setbAutoManage(c.trusted || c.ready);
        data.nOpReqMask = c.offer;
        table->ListenOpRequestMsg();
        run(1.9f);
        EXPECT_TRUE(sent.empty()) << c.offer;
        run(0.2f);
        EXPECT_EQ(sent, c.answer) << c.offer;
        // Ends the offer by hand, answered or not, so that the next case starts without one.
        data.setbOping(false);
    }
}

TEST_F(SceneParts, AClaimTakesItsTilesFromTheHand) {
    CGameData& data = *CGameData::GetInst();
    data.tilesInfo[0].vecHand = {3, 3, 3, 5, 6, 8, 9, 12, 13, 14, 21, 22, 23};
    table->UpdateTiles(0);
    struct Case {
        int tile;
        int op;
        std::vector<int> tags;
    };
    // The tags are indexes in the hand: 5 6 8 9 stand at 3 to 6, so a middle chow on 7 takes 4 and
    // 5. A left chow on 9 needs 7 and 8; with no 7 in the hand, the result holds just the 8 at
    // index 5, so a short result is no error.
    const Case cases[] = {
        {3, MjOp_Pong, {0, 1}},       {3, MjOp_KongExposed, {0, 1, 2}},
        {7, MjOp_ChowMid, {4, 5}},    {7, MjOp_ChowLeft, {3, 4}},
        {7, MjOp_ChowRight, {5, 6}},  {9, MjOp_ChowLeft, {5}},
        {3, MjOp_KongAddToPong, {0}}, {31, MjOp_Pong, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table->FindCPKTiles(static_cast<char>(c.tile), c.op), c.tags) << c.tile << " " << c.op;

    // Three in hand and the fourth just drawn: the drawn tile's tag joins a concealed kong.
    data.drawInfo[0].byTile = 3;
    table->ListenDrawMsg(0);
    EXPECT_EQ(table->FindCPKTiles(3, MjOp_KongConcealed), (std::vector<int>{0, 1, 2, CMainGameScene::kDrawnTag}));
}

TEST_F(SceneParts, DeclaredSetsAreReadBackFromTheMelds) {
    CGameData& data = *CGameData::GetInst();
    data.tilesInfo[0].vecMelds = {1, 54, 11, 54, 21, 54, kEnd, 35, 54, 36, 54, 37, 54, kEnd, 5, 5, 5, kEnd};
    table->UpdateTiles(0);
    table->CheckKongState();
    // Masked, so that other bits of the state may be set without failing the test.
    EXPECT_EQ(data.KongAnalysis().KongState() & (4 | 2), 4 | 2);
}

TEST_F(SceneParts, OnlyDiscardsAndClaimsHoldTheGate) {
    struct Case {
        int op;
        bool holds;
    };
    const Case cases[] = {{MjOp_DisCard, true}, {MjOp_Pong, true},  {MjOp_KongConcealed, true},
                          {MjOp_GiveUp, false}, {MjOp_Ting, false}, {MjOp_Win800, false}};
    CGameData& data = *CGameData::GetInst();
    for (const Case& c : cases) {
        // The gate belongs to the application object and outlives a case, so it is opened again
        // before the next notice.
        CGameApp::Inst()->setMsgProcReady(true);
        data.byOpNoticeChair = 2;
        data.byOpNoticeTile = 5;
        data.nOpNoticeOp = c.op;
        table->ListenOpNoticeMsg();
        EXPECT_EQ(CGameApp::Inst()->getMsgProcReady(), !c.holds) << c.op;
        // A held gate is still shut after 0.9 s and open by 1.1 s; for the other ops it stays open
        // at all three checks.
        run(0.9f);
        EXPECT_EQ(CGameApp::Inst()->getMsgProcReady(), !c.holds) << c.op;
        run(0.2f);
        EXPECT_TRUE(CGameApp::Inst()->getMsgProcReady()) << c.op;
    }
}

}  // namespace
