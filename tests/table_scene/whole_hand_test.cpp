// A whole hand at the table against the development server, with a prepared wall: the deal, a draw and a
// one-tap discard, a pong through the operation buttons, a ready-hand offer left to the countdown's default,
// a self-drawn win through the win button and its result over the blurred table, and play again into a fresh
// table, whose task box shows the task the win finished. Then a player who comes back into a running hand finds it
// rebuilt from the server's snapshot.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "activities/tasks/task.h"
#include "engine/ui/atlas_text.h"
#include "table_scene/table_fixture.h"

namespace tabletest {
namespace {

// The player is the first at the table and so the banker: each round of the deal gives him the first tile,
// then the seat on his right, then the two others.
const Tiles kMine = {1, 2, 3, 4, 5, 6, 7, 8, 9, 33, 33, 35, 37};
const Tiles kRight = {2, 3, 4, 12, 13, 14, 22, 23, 24, 26, 26, 29, 29};
/// The two others hold nothing that claims what the script lets go, nor a special set.
const Tiles kQuiet = {2, 5, 8, 12, 15, 17, 22, 25, 28, 31, 36, 37, 19};
/// He draws 36 and lets it go; the right seat draws 33 and lets it go to his pong; he lets 37 go and waits on
/// 35, which he draws after the others' turns.
const Tiles kDraws = {36, 33, 34, 34, 34, 35};

Tiles wall() {
    Tiles tiles;
    for (std::size_t round = 0; round < kMine.size(); ++round)
        tiles.insert(tiles.end(), {kMine[round], kRight[round], kQuiet[round], kQuiet[round]});
    tiles.insert(tiles.end(), kDraws.begin(), kDraws.end());
    for (int i = 0; i < 30; ++i)
        tiles.push_back(32);
    return tiles;
}

constexpr int kPass = CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Pass;
constexpr int kPong = CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Pong;
constexpr int kTing = CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Ting;
constexpr int kWin = CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Win;

class WholeHand : public TableSceneTest {
protected:
    /// Runs frames until the condition holds; a claim the script does not want is passed by its button.
    template <class Condition>
    bool playUntil(Condition condition, std::uint32_t wanted) {
        return until([&] {
            if (condition()) return true;
            const std::uint32_t bits = table().nOpReqMask;
            if (table().getbOping() && bits != MjOp_DisCard && bits != wanted && (bits & MjOp_GiveUp) && tile(kPass) &&
                tile(kPass)->isVisible())
                tapNode(tile(kPass));
            return false;
        });
    }
    static std::string state() {
        std::string text = seatsText();
        text +=
            fmt::format("offer {:#x} tile {} oping {}", table().nOpReqMask, table().byOpReqTile, table().getbOping());
        return text;
    }
    /// The task box of the table lights up once a task is finished.
    static bool taskFinishedShown() {
        engine::Widget* layout = CTask::GetInst()->GetLayout();
        engine::Widget* box = layout ? layout->findByName("Button_taskBox_on") : nullptr;
        return box && box->isVisible();
    }
    std::string countdown() const {
        auto* label = dynamic_cast<engine::AtlasText*>(scene()->GetLayout()->findByName("AtlasLabel_jishiqi_num"));
        return label ? label->string() : std::string();
    }
};

TEST_F(WholeHand, FromTheDealToPlayAgain) {
    startServerWith({wall()});
    ASSERT_NO_FATAL_FAILURE(sitAndStart());
    CMainGameScene* first = scene();

    // The deal: nothing is drawn before the fourth tiles refresh, then the four runs deal 13 a seat and the
    // real own hand replaces the dealt one.
    ASSERT_TRUE(until([&] { return !first->DealingPending(); }));
    ASSERT_TRUE(until([&] { return offered(MjOp_DisCard); }));
    pass(0.5f);
    EXPECT_EQ(first->HandCopy(0), kMine);
    for (int i = 0; i < 13; ++i)
        EXPECT_NE(tile(i), nullptr) << i;
    for (int seat = 1; seat < 4; ++seat)
        EXPECT_NE(tile(100 * seat + 12), nullptr) << seat;
    // The banker's first draw stands apart as the drawn tile, with no button for a plain discard.
    ASSERT_NE(tile(CMainGameScene::kDrawnTag), nullptr);
    EXPECT_EQ(first->LastDrawnTile(), 36);
    EXPECT_TRUE(first->VisibleOpButtonTags().empty());
    turnedShot("table_first_draw");
    EXPECT_FALSE(taskFinishedShown()) << "no task is finished before the first hand";

    // One tap lets the drawn tile go; it lands in the own river.
    tapNode(tile(CMainGameScene::kDrawnTag));
    ASSERT_TRUE(until([&] { return table().tilesInfo[0].vecRiver == Tiles{36}; }));
    EXPECT_EQ(tile(CMainGameScene::kStayLightTag), nullptr) << "the own discard shows no stay card";
    pass(0.5f);
    EXPECT_NE(tile(CMainGameScene::kRiverTagBase), nullptr);

    // The right seat lets 33 go: pong is offered beside pass, pass on the right.
    ASSERT_TRUE(playUntil([&] { return table().getbOping() && (table().nOpReqMask & MjOp_Pong); }, 0x22));
    EXPECT_EQ(first->VisibleOpButtonTags(), (std::vector<int>{kPass, kPong}));
    EXPECT_NE(tile(CMainGameScene::kStayLightTag), nullptr) << "another seat's discard shows the stay card";
    turnedShot("table_pong_offer");
    tapNode(tile(kPong));
    ASSERT_TRUE(until([&] { return offered(MjOp_DisCard); }));
    pass(1.2f);
    EXPECT_EQ(first->MeldCopy(0), (Tiles{33, 33, 33, -1}));
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(tile(CMainGameScene::kMeldTagBase + i), nullptr) << i;
    EXPECT_EQ(table().tilesInfo[1].vecRiver, Tiles{}) << "the claimed tile left the right seat's river";

    // Let 37 go: the ready hand is offered, and the countdown's default passes it.
    int last = -1;
    for (int i = 0; i < static_cast<int>(first->HandCopy(0).size()); ++i)
        if (first->HandCopy(0)[static_cast<std::size_t>(i)] == 37) last = i;
    ASSERT_GE(last, 0);
    tapNode(tile(last));
    ASSERT_TRUE(playUntil([&] { return offered(MjOp_Ting | MjOp_GiveUp); }, MjOp_Ting | MjOp_GiveUp));
    EXPECT_EQ(first->VisibleOpButtonTags(), (std::vector<int>{kPass, kTing}));
    pass(0.3f);
    EXPECT_EQ(countdown(), "14");
    pass(13.0f);
    EXPECT_TRUE(first->VisibleOpButtonTags().empty()) << "the buttons go as the countdown reaches its end";
    ASSERT_TRUE(
        playUntil([&] { return table().getbOping() && (table().nOpReqMask & kMjOpWinMask); }, MjOp_Ting | MjOp_GiveUp))
        << state();
    EXPECT_FALSE(table().getbReadyHand()) << "the default passed the ready hand";

    // 35 comes: the win button, then the result over the blurred table.
    EXPECT_NE(std::find(first->VisibleOpButtonTags().begin(), first->VisibleOpButtonTags().end(), kWin),
              first->VisibleOpButtonTags().end());
    turnedShot("table_win_offer");
    tapNode(tile(kWin));
    ASSERT_TRUE(until([&] { return first->GetResultLayout() && first->GetResultLayout()->isVisible(); }));
    EXPECT_TRUE(first->ResultShown());
    EXPECT_LT(first->IdleTime(), 0) << "no idle kick comes before the result's own leave timer";
    EXPECT_FALSE(CGameApp::Inst()->getbGaming());
    EXPECT_EQ(CTask::GetInst()->getuserState(), CTask::UserState_InRoom) << "the result puts the hand's task away";
    EXPECT_FALSE(taskFinishedShown());
    pass(0.5f);
    turnedShot("table_result");

    // Play again: the next hand is a new table scene that keeps nothing of this one. The waiting table comes
    // between, so the new scene is told apart by that, not by its address, which may be the freed one's.
    engine::Widget* again = first->GetResultLayout()->findByName("Button_zailaiyiju");
    tapNode(again);
    ASSERT_TRUE(until([&] { return dynamic_cast<CGameScene*>(running()) != nullptr; }));
    ASSERT_TRUE(until([&] { return scene() && applink::msgProcReady(); }));
    CMainGameScene* next = scene();
    EXPECT_FALSE(next->ResultShown());
    // The won hand finished the task of a win: the next table's task box says so.
    EXPECT_TRUE(until([] { return taskFinishedShown(); }));
    EXPECT_EQ(table().getWaitDisCard(), CGameData::kNone);
    EXPECT_FALSE(table().getbReadyHand());
    ASSERT_TRUE(until([&] { return !next->DealingPending() && table().getbOping(); }));
    pass(1.0f);
    for (int tag = CMainGameScene::kMeldTagBase; tag < CMainGameScene::kMeldTagBase + 4; ++tag)
        EXPECT_EQ(tile(tag), nullptr) << "no meld carried over";
    for (int tag = 0; tag < 13; ++tag)
        if (engine::Node* own = tile(tag)) {
            EXPECT_EQ(own->opacity(), 255) << tag;
        }
}

}  // namespace
}  // namespace tabletest
