// The weekly match against the development server in the same process, whose clock the test moves: the room of
// the weekly-match channel brings the panel once, the countdown reaches the sign-up window, signing up and
// cancelling before the start send nothing, the start sends the join and puts the player in the queue, and the
// end shows the ended match; a hand played at the match's table earns an award that is claimed once back in the
// room. The contact form's name travels in GBK.
#include <chrono>

#include <gtest/gtest.h>

#include "activities/match/week_match_control_layer.h"
#include "activities/ranking/day_rank_list_ui.h"
#include "activities_matches/match_live_fixture.h"
#include "core/app/app_object_link.h"
#include "core/game_app_logic.h"
#include "core/msg_register.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "hall/lobby/lobby_scene.h"
#include "hall/lobby/room_scene.h"
#include "table/scene/main_game_scene.h"
#include "table/waiting/game_scene.h"

namespace {

using namespace std::chrono_literals;
using namespace matchtest;

class WeeklyMatchLive : public MatchLiveTest {
protected:
    engine::Widget* panelWidget(const char* name) const {
        CWeekMatchControlLayer* panel = room() ? room()->GetWeekMatch() : nullptr;
        return panel ? panel->GetConcreteLayoutRoot()->findByName(name) : nullptr;
    }
    bool shown(const char* name) const {
        engine::Widget* widget = panelWidget(name);
        return widget && widget->isVisible();
    }
};

int weeklyRoots(engine::Widget* layout) {
    int count = 0;
    for (engine::Node* child : layout->children())
        if (child->name() == "Panel_WeekMatchRoot") ++count;
    return count;
}

TEST_F(WeeklyMatchLive, FromTheCountdownThroughSignUpAndQueueToTheEnd) {
    serverAt(0s);
    startServer(kPeriod);
    enterWeeklyRoom();
    ASSERT_EQ(CGameAppLogic::Inst()->nRoomMode, RoomMode_WeekMatch);
    EXPECT_EQ(logic().GetMatchState(), CRoundMatchLogic::matchState_Before);
    EXPECT_TRUE(shown("Image_CountDown"));
    EXPECT_FALSE(room()->GetLayout()->findByName("Button_DayRanking")->isVisible());
    auto* left = dynamic_cast<engine::AtlasText*>(panelWidget("AtlasLabel_LeftTime"));
    ASSERT_NE(left, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return left->string() == "00/00/49"; }, 0.25f));

    // The panel's own countdown opens the sign-up window 30 s before the start.
    ASSERT_TRUE(pumpUntil([&] { return logic().GetMatchState() == CRoundMatchLogic::matchState_Soon; }, 0.25f));
    EXPECT_TRUE(shown("Image_PreMatch"));
    ASSERT_TRUE(panelWidget("Button_JoinGame")->isBright());
    tap(panelWidget("Button_JoinGame"));
    EXPECT_EQ(logic().GetGameState(), CRoundMatchLogic::gameState_SignedUp);
    EXPECT_TRUE(shown("Button_CancelJoin"));
    tap(panelWidget("Button_CancelJoin"));
    EXPECT_EQ(logic().GetGameState(), CRoundMatchLogic::gameState_CanJoin);
    tap(panelWidget("Button_JoinGame"));
    ASSERT_EQ(logic().GetGameState(), CRoundMatchLogic::gameState_SignedUp);

    // The start sends the join for him; the server takes him and seats him.
    serverAt(51s);
    ASSERT_TRUE(pumpUntil([&] { return logic().GetGameState() == CRoundMatchLogic::gameState_Joined; }));
    EXPECT_EQ(logic().GetMatchState(), CRoundMatchLogic::matchState_Running);
    EXPECT_TRUE(shown("Image_InQueue"));
    EXPECT_TRUE(shown("Image_RoundNum"));
    // Seated, the room hands over to the waiting table; the match goes on there.
    ASSERT_TRUE(pumpUntil([&] { return dynamic_cast<CGameScene*>(running()) != nullptr && applink::msgProcReady(); }));

    serverAt(86s);
    ASSERT_TRUE(pumpUntil([&] { return logic().GetMatchState() == CRoundMatchLogic::matchState_Ended; }));
    serverAt(101s);
    ASSERT_TRUE(pumpUntil([&] { return logic().GetMatchState() == CRoundMatchLogic::matchState_Before; }));
}

// The ranking button of an ordinary room asks the server it plays on; the reply fills the panel with the
// player's own row on top, and a load-more that has nothing left to add is dimmed.
TEST_F(WeeklyMatchLive, TheRankingButtonOfAnOrdinaryRoomFillsTheDayRankingFromItsServer) {
    serverAt(0s);
    startServer(kPeriod);
    enterRoom(101, 1);
    CDayRankListUI* ranking = room()->GetDayRankList();
    ASSERT_NE(ranking, nullptr);
    engine::Widget* button = room()->GetLayout()->findByName("Button_DayRanking");
    ASSERT_TRUE(button && button->isVisible());
    tap(button);
    auto* list = ranking->GetRoot()->findByName<engine::ListView>("ListView_ActivityRank");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return list->itemCount() > 0; }));
    EXPECT_TRUE(ranking->GetRoot()->isVisible());
    auto* rank = list->item(0)->findByName<engine::Text>("Label_mingci");
    auto* name = list->item(0)->findByName<engine::Text>("Label_nicheng");
    ASSERT_TRUE(rank && name);
    EXPECT_EQ(rank->string(), "无");
    EXPECT_EQ(name->string(), CGameAppLogic::GetMyNickName());
    engine::Widget* more = list->item(static_cast<int>(list->itemCount()) - 1);
    EXPECT_FALSE(more->isBright());
}

TEST_F(WeeklyMatchLive, AMatchInformationThatComesAgainStacksNoSecondPanel) {
    serverAt(0s);
    startServer(kPeriod);
    enterWeeklyRoom();
    ASSERT_EQ(weeklyRoots(room()->GetLayout()), 1);
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtMatchInfo, nullptr);
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtMatchInfo, nullptr);
    EXPECT_EQ(weeklyRoots(room()->GetLayout()), 1);
    EXPECT_FALSE(room()->GetLayout()->findByName("Button_DayRanking")->isVisible());
    // ...and its countdown runs again.
    auto* left = dynamic_cast<engine::AtlasText*>(panelWidget("AtlasLabel_LeftTime"));
    ASSERT_NE(left, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return left->string() == "00/00/49"; }, 0.25f));
}

TEST_F(WeeklyMatchLive, TheContactNameTravelsInGbk) {
    serverAt(0s);
    startServer(kPeriod);
    enterWeeklyRoom();
    app().lobbyUser.strNickName = "雀圣";
    logic().matchInfo.strContactName.clear();
    logic().SendSubmitPhoneNumberReq("13912345678");
    ASSERT_TRUE(pumpUntil([&] { return !logic().strContactPhone2.empty(); }));
    EXPECT_EQ(logic().matchInfo.strContactName, "雀圣");
    EXPECT_EQ(logic().matchInfo.strContactPhone, "13912345678");
}

TEST_F(WeeklyMatchLive, AJoinOfAPlayerShortOfBeansIsRefusedWithItsReason) {
    {
        std::string error;
        auto store = devserver::AccountStore::open(folder_ / "server", error);
        ASSERT_TRUE(store) << error;
        const std::optional<devserver::Account> account = store->findByAccount(made_.account);
        ASSERT_TRUE(account);
        ASSERT_TRUE(store->addGold(account->userId, 500 - account->gold));
    }
    serverAt(0s);
    startServer(kLongPeriod);
    serverAt(kLongMatchRuns);
    enterWeeklyRoom();
    ASSERT_EQ(logic().GetMatchState(), CRoundMatchLogic::matchState_Running);
    // Short of beans, he is offered the allowance first; a touch on its backdrop puts it away.
    engine::Widget* allowance = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        allowance = room()->GetLayout()->findByName("Panel_Dibao");
        return allowance != nullptr && allowance->isVisible();
    }));
    drawFrame();
    const engine::Vec2 corner = allowance->worldRect().origin + engine::Vec2{8, 8};
    engine::Director::instance().events().touchBegan(1, corner);
    engine::Director::instance().events().touchEnded(1, corner);
    ASSERT_TRUE(pumpUntil([&] { return !allowance->isVisible(); }));
    tap(panelWidget("Button_JoinGame"));
    ASSERT_TRUE(pumpUntil([&] { return !boxText().empty(); }));
    EXPECT_EQ(boxText(), logic().GetContentFromMap("strNoCheat_JoinGame_Reason_GameCurrency"));
    EXPECT_NE(logic().GetGameState(), CRoundMatchLogic::gameState_Joined);
    EXPECT_NE(room(), nullptr);  // still in the room, not seated
}

TEST_F(WeeklyMatchLive, AHandPlayedInTheMatchEarnsAnAwardThatPaysOnce) {
    serverAt(0s);
    startServer(kLongPeriod);
    serverAt(kLongMatchRuns);
    enterWeeklyRoom();
    ASSERT_EQ(logic().GetMatchState(), CRoundMatchLogic::matchState_Running);
    tap(panelWidget("Button_JoinGame"));
    // The match seats him and starts the hand without a raised hand: the waiting table hands over to the table,
    // and from the hand's result he comes back to the room, where the panel shows his awards.
    ASSERT_NO_FATAL_FAILURE(playOneMatchHandAndComeBack());

    serverAt(kLongMatchEnded);
    ASSERT_TRUE(pumpUntil([&] { return logic().GetMatchState() == CRoundMatchLogic::matchState_Ended; }));
    ASSERT_TRUE(pumpUntil([&] { return !logic().vecResultRank.empty(); }));

    tap(panelWidget("Button_GetAward"));
    ASSERT_TRUE(pumpUntil([&] { return logic().vecMyAwardInfo.size() == 1; }));
    ASSERT_TRUE(pumpUntil([&] { return shown("Panel_AwardList"); }));
    auto* awards = dynamic_cast<engine::ListView*>(panelWidget("ListView_AwardList"));
    ASSERT_NE(awards, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return awards->itemCount() == 1; }));
    advance(0.3f);  // the card pops in from nothing
    engine::Widget* claim = awards->item(0)->findByName("Button_GetAward");
    ASSERT_TRUE(claim->isTouchEnabled());
    tap(claim);
    ASSERT_TRUE(pumpUntil([&] { return !claim->isTouchEnabled(); })) << boxText();
    EXPECT_FALSE(claim->isBright());
    EXPECT_EQ(boxText(), logic().GetContentFromMap("strMyAwardGetSuccess"));
}

}  // namespace
