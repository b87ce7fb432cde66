// The round-match screens as a host creates them: one pooled instance, the idle clock that sends the player back
// to the lobby unless a join succeeds, the queue's looping progress, the ranking layer filled from a match
// ranking, and the result popup with the player's own place and award.
#include <string>

#include <gtest/gtest.h>

#include "activities/match/round_match_logic.h"
#include "activities/round_match/round_match_ui.h"
#include "core/game_app_logic.h"
#include "core/msg_register.h"
#include "core/support/class_pool.h"
#include "core/support/global_timer.h"
#include "engine/ui/list_view.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "hall_lobby/lobby_fixture.h"

namespace {

// The screen is driven without a server: a test fills CRoundMatchLogic, dispatches the event that
// a reply would cause, and reads the widgets under the screen's layout. Time moves only through
// advance() and drawFrame(), which makes the idle minute and the queue bar exact to check. The
// screen is a pooled singleton, so host() may hand back an existing one and TearDown has to empty
// the pool.
constexpr std::int32_t kMe = 10001;

class RoundMatchScreens : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        app().lobbyUser.nUserID = kMe;
        app().lobbyUser.strNickName = "我";
        CRoundMatchLogic& logic = *CRoundMatchLogic::GetInst();
        // Keyed by rank. The 3000 under rank 3 is the amount the result popup test expects in the
        // player's own line; rank 2 has no entry.
        logic.mapAwardInfo = {{1, {0, 0, 10000, 50, 0}}, {3, {0, 0, 3000, 0, 0}}};
        logic.SetAwardContent();
    }
    void TearDown() override {
        // Without this the pooled screen would be handed to the next test with its clock and
        // panels as they were left.
        CClassPool::GetInstance()->ClearPool();
        app().lobbyUser = {};
        LobbyTest::TearDown();
    }
    CRoundMatchUI* host() {
        CRoundMatchUI* screen = CRoundMatchUI::CreateInstance();
        // A pooled screen may already be in the scene, so it is added only when it has no parent.
        // A failed creation comes back as null for the caller to assert on.
        if (screen && !screen->parent()) screen->AddTo(running(), 10, 77);
        return screen;
    }
};

TEST_F(RoundMatchScreens, OnePooledInstanceWithItsControls) {
    CRoundMatchUI* first = host();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CRoundMatchUI::CreateInstance(), first);
    EXPECT_EQ(first->tag(), 77);
    ASSERT_NE(first->GetCtrlLayer(), nullptr);
    EXPECT_NE(first->GetLayout()->findByName("EditBox_shoujihao"), nullptr) << "the phone field is an edit box";
    // This takes the screen out of the pool, so `first` is not touched again and the check asks
    // the pool by name.
    first->AutoRelease();
    EXPECT_EQ(CClassPool::GetInstance()->GetClassPtr(CRoundMatchUI::kPoolName), nullptr);
}

TEST_F(RoundMatchScreens, IdleMinuteSendsThePlayerBackUnlessAJoinSucceeds) {
    // The listener holds `quits` by reference, so it is removed before the test returns.
    int quits = 0;
    engine::CustomListener* quit = engine::Director::instance().events().addCustomListener(
        kEvtQuitRoomToLobby, [&quits](engine::CustomEvent*) { ++quits; });
    CRoundMatchUI* screen = host();
    ASSERT_NE(screen, nullptr);
    // The steps bracket the minute: 59.5 s gives no quit, 60.5 s gives one, and 65.5 s shows that
    // the clock does not fire again.
    advance(59.5f);
    EXPECT_EQ(quits, 0);
    advance(1.0f);
    EXPECT_EQ(quits, 1);
    advance(5.0f);
    EXPECT_EQ(quits, 1) << "once only";
    engine::Director::instance().events().removeListener(quit);
}

TEST_F(RoundMatchScreens, SuccessfulJoinStopsTheIdleClockAndTheQueueLoops) {
    int quits = 0;
    engine::CustomListener* quit = engine::Director::instance().events().addCustomListener(
        kEvtQuitRoomToLobby, [&quits](engine::CustomEvent*) { ++quits; });
    CRoundMatchUI* screen = host();
    ASSERT_NE(screen, nullptr);
    advance(10);
    std::int32_t ok = 0;
    // The payload is a pointer to the result code, here 0 for success.
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtMatchJoinRlt, &ok);
    // This brings the total to 65 s, past the minute, so no quit proves that the join stopped the
    // clock and did not merely delay it.
    advance(55);
    EXPECT_EQ(quits, 0);
    engine::Director::instance().events().removeListener(quit);

    CRoundMatchUICtrlLayer* ctrl = screen->GetCtrlLayer();
    ctrl->JoinQueuing();
    EXPECT_FALSE(screen->GetLayout()->findByName("Panel_jiaruyouxi")->isVisible());
    EXPECT_TRUE(screen->GetLayout()->findByName("Panel_QueueingUi")->isVisible());
    auto* bar = screen->GetLayout()->findByName<engine::ProgressBar>("ProgressBar_Loading");
    // The bar gains about one percent per frame: 50 frames reach about 50, and 60 more make 110
    // steps, which wraps to about 10. The bounds leave room for rounding.
    for (int i = 0; i < 50; ++i)
        drawFrame(kFrame);
    EXPECT_NEAR(bar->percent(), 50, 2);
    for (int i = 0; i < 60; ++i)
        drawFrame(kFrame);
    EXPECT_LT(bar->percent(), 20) << "it starts again at 0 after 100";
}

TEST_F(RoundMatchScreens, RankingLayerShowsTheMatchRankingWithTheOwnRowOnTop) {
    CRoundMatchUI* screen = host();
    ASSERT_NE(screen, nullptr);
    CRoundMatchLogic& logic = *CRoundMatchLogic::GetInst();
    logic.nMatchState = CRoundMatchLogic::matchState_Ended;
    logic.vecRankInfo.clear();
    for (int i = 1; i <= 3; ++i) {
        CRoundMatchLogic::STMatchRankInfo row;
        // The player is second here and in nRank below; the two must agree for the expected order
        // of 2, 1, 3.
        row.nUserID = i == 2 ? kMe : 500 + i;
        row.strNickName = "玩家";
        row.nScore = 100 - i;
        row.nGameCount = 3;
        logic.vecRankInfo.push_back(row);
    }
    logic.myHistoryData = {};
    logic.myHistoryData.nRank = 2;
    logic.myHistoryData.nWinCount = 3;
    // The event carries no data, so the layer reads the logic's fields, and these must be filled
    // before the dispatch.
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtMatchHistoryScoreRank, nullptr);
    auto* list =
        screen->GetCtrlLayer()->GetRankList()->GetRoot()->findByName<engine::ListView>("ListView_ActivityRank");
    std::vector<std::string> ranks;
    for (engine::Widget* item : list->items())
        if (auto* rank = item->findByName<engine::Text>("Label_mingci")) ranks.push_back(rank->string());
    EXPECT_EQ(ranks, (std::vector<std::string>{"2", "1", "3"}));
}

TEST_F(RoundMatchScreens, ResultPopupNamesThePodiumAndThePlayersAward) {
    CRoundMatchUI* screen = host();
    ASSERT_NE(screen, nullptr);
    CRoundMatchLogic& logic = *CRoundMatchLogic::GetInst();
    // The player's entry is there twice on purpose of the check below: the exact text must still
    // name his place and award once.
    logic.vecResultRank = {{1, 501, "甲"}, {2, 502, "乙"}, {3, kMe, "我"}, {3, kMe, "我"}};
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtMatchLastRank, nullptr);
    engine::Widget* popup = screen->GetLayout()->findByName("Panel_RoundMatchResult");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->findByName<engine::Text>("Label_MyResult")->string(), "您获得第3名，奖励：3000游戏豆");
    EXPECT_NE(popup->findByName<engine::Text>("Label_ResultName")->string().find("2. 乙"), std::string::npos);
    tap(popup->findByName("Button_Close"));
    // Closing may destroy the popup, so the search starts again from the layout and does not use
    // `popup`.
    EXPECT_EQ(screen->GetLayout()->findByName("Panel_ResultPopRoot"), nullptr);
}

}  // namespace
