// The round-match screen as a host creates it in the weekly-match room, driven by taps through the real input
// path against the development server in the same process, whose clock the test moves: a join refused before the
// match and taken once it runs, the queue and its cancel, the activity picture and the function bar; then, after
// a hand played in the match, the live ranking, the result popup at the round's end, the day's champion, the
// player's award claimed once, and the phone number the awards are paid to.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/match/week_match_control_layer.h"
#include "activities/round_match/round_match_ui.h"
#include "activities_matches/match_live_fixture.h"
#include "core/msg_register.h"
#include "core/popups/popup_box.h"
#include "core/popups/waitting_layer.h"
#include "core/support/class_pool.h"
#include "engine/io/settings.h"
#include "engine/text/label.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/list_view.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "protocol/match_records.h"
#include "table/waiting/game_scene.h"

namespace {

using namespace std::chrono_literals;
using namespace matchtest;

constexpr int kScreenZ = 950;  // above the room's weekly-match card
constexpr int kScreenTag = 77;

class RoundMatchLive : public MatchLiveTest {
protected:
    RoundMatchLive() = default;
    explicit RoundMatchLive(engine::Size frame) : MatchLiveTest(frame) {}

    void SetUp() override {
        MatchLiveTest::SetUp();
        engine::Settings::instance().setString(CRoundMatchUICtrlLayer::kPhoneSetting, "");
    }
    void TearDown() override {
        CClassPool::GetInstance()->ClearPool();
        MatchLiveTest::TearDown();
    }

    /// The screen as a host makes it: the pooled instance over the room's layout, in place of the weekly-match
    /// card, which would answer the same replies with cards of its own.
    void hostScreen() {
        if (CWeekMatchControlLayer* weekly = room()->GetWeekMatch()) {
            weekly->removeFromParent();
            weekly->GetConcreteLayoutRoot()->removeFromParent();
        }
        screen_ = CRoundMatchUI::CreateInstance();
        ASSERT_NE(screen_.get(), nullptr);
        if (screen_->parent()) screen_->removeFromParent();
        screen_->AddTo(room()->GetLayout(), kScreenZ, kScreenTag);
        drawFrame();
    }

    engine::Widget* find(const char* name) const { return screen_ ? screen_->GetLayout()->findByName(name) : nullptr; }
    engine::Widget* in(const char* panel, const char* name) const {
        engine::Widget* outer = find(panel);
        return outer ? outer->findByName(name) : nullptr;
    }
    bool shown(const char* name) const {
        const engine::Widget* widget = find(name);
        return widget && widget->isVisible() && widget->parent() != nullptr;
    }
    void tapName(const char* name) { tap(find(name)); }

    /// The landscape box's text once one is up, and then closed by its button.
    std::string answer() {
        std::string text;
        pumpUntil([&] {
            text = boxText();
            return !text.empty();
        });
        if (engine::Widget* box = CPopupBox::GetInst().GetBox(CPopupBox::Direction_Hor))
            tap(box->findByName("Button_OK"));
        drawFrame();
        return text;
    }
    std::string text(const char* key) const { return logic().GetContentFromMap(key); }

    void type(engine::TextField* box, const std::string& typed) {
        ASSERT_NE(box, nullptr);
        tap(box);
        box->setString("");
        box->insertText(typed);
    }

    engine::Weak<CRoundMatchUI> screen_;
};

/// True while the busy overlay is up.
bool busy() {
    return CWaittingLayer::HasInstance() && CWaittingLayer::CreateInstance()->parent() != nullptr;
}

std::vector<std::string> column(engine::ListView* list, const char* label) {
    std::vector<std::string> texts;
    for (engine::Widget* item : list->items())
        if (engine::Widget* cell = item->findByName(label)) texts.push_back(cell->inspectText());
    return texts;
}

TEST_F(RoundMatchLive, JoinIsRefusedBeforeTheMatchAndTakenOnceItRuns) {
    serverAt(0s);
    startServer(kPeriod);
    ASSERT_NO_FATAL_FAILURE(enterWeeklyRoom());
    ASSERT_NO_FATAL_FAILURE(hostScreen());
    EXPECT_TRUE(shown("Panel_jiaruyouxi"));
    EXPECT_FALSE(shown("Panel_QueueingUi"));
    EXPECT_NE(find("Label_shijian")->inspectText().find("--"), std::string::npos) << "the match time is shown";
    shot("round_match_join");

    // Before the match the server turns the join away, and the screen says why.
    tapName("Button_jiaruyouxi");
    EXPECT_EQ(answer(), text("strNoCheat_JoinGame_Reason_TimeOutKick"));
    EXPECT_TRUE(shown("Panel_jiaruyouxi"));

    // The function bar folds and unfolds; the activity card shows the default picture and closes.
    const bool barShown = shown("Image_imgFuncBg");
    tapName("Button_btnFunc");
    EXPECT_NE(shown("Image_imgFuncBg"), barShown);
    tapName("Button_btnFunc");
    EXPECT_EQ(shown("Image_imgFuncBg"), barShown);
    tapName("Button_huodong");
    EXPECT_TRUE(shown("Panel_huodongjieshao"));
    shot("round_match_activity");
    tap(in("Panel_huodongjieshao", "Button_guanbi"));
    EXPECT_FALSE(shown("Panel_huodongjieshao"));

    // Once the match runs the queue's join is taken, and answered once though the queue sends two requests:
    // the server seats him, and the room hands over to the waiting table.
    serverAt(51s);
    ASSERT_TRUE(pumpUntil([&] { return logic().GetMatchState() == CRoundMatchLogic::matchState_Running; }));
    std::vector<std::int32_t> reasons;
    const std::uint64_t join = CMsgRegister::GetInst()->ListenEvent(
        EvtMatchJoinRlt, [&](engine::CustomEvent* event) { reasons.push_back(event->valueOr<std::int32_t>(-1)); });
    screen_->GetCtrlLayer()->ScheduleJoinQueuing();
    ASSERT_TRUE(pumpUntil([&] { return dynamic_cast<CGameScene*>(running()) != nullptr && applink::msgProcReady(); }));
    advance(1);
    CMsgRegister::GetInst()->RemoveListen(join);
    EXPECT_EQ(reasons, std::vector<std::int32_t>{Varnesk::JoinGame_Ok});
    EXPECT_EQ(boxText(), "");
}

TEST_F(RoundMatchLive, AHandInTheMatchShowsInTheRankingTheResultTheChampionsAndTheAwards) {
    serverAt(0s);
    startServer(kLongPeriod);
    serverAt(kLongMatchRuns);
    ASSERT_NO_FATAL_FAILURE(enterWeeklyRoom());
    ASSERT_EQ(logic().GetMatchState(), CRoundMatchLogic::matchState_Running);
    ASSERT_NO_FATAL_FAILURE(hostScreen());
    tapName("Button_jiaruyouxi");
    ASSERT_NO_FATAL_FAILURE(playOneMatchHandAndComeBack());
    ASSERT_NO_FATAL_FAILURE(hostScreen());

    // The live ranking: his own row on top, then the table's four seats.
    tapName("Button_paihang");
    CRankListUI* ranking = screen_->GetCtrlLayer()->GetRankList();
    ASSERT_TRUE(ranking->GetRoot()->isVisible());
    auto* rows = ranking->GetRoot()->findByName<engine::ListView>("ListView_ActivityRank");
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !busy() && column(rows, "Label_mingci").size() == 4; }))
        << "his own and the three others";
    const std::vector<std::string> games = column(rows, "Label_cishu");
    ASSERT_FALSE(games.empty());
    EXPECT_EQ(games.front(), "1") << "his own row counts his hand";
    EXPECT_EQ(column(rows, "Label_nicheng").front(), app().lobbyUser.strNickName);
    shot("round_match_ranking");
    tap(ranking->GetRoot()->findByName("Button_guanbi"));
    EXPECT_FALSE(ranking->GetRoot()->isVisible());

    // The round's end brings the result popup over the screen.
    serverAt(kLongMatchEnded);
    ASSERT_TRUE(pumpUntil([&] { return find("Panel_RoundMatchResult") != nullptr; }));
    ASSERT_FALSE(logic().vecResultRank.empty());
    const std::string names = find("Label_ResultName")->inspectText();
    EXPECT_EQ(names.rfind(text("strResultRanking"), 0), 0u) << names;
    EXPECT_NE(names.find("1. "), std::string::npos) << names;
    EXPECT_NE(find("Label_MyResult")->inspectText(), "");
    // Each award stands on its rank's line: neither column wraps, and both start at the heading.
    auto* nameColumn = dynamic_cast<engine::Text*>(find("Label_ResultName"));
    auto* awardColumn = dynamic_cast<engine::Text*>(find("Label_Award"));
    ASSERT_TRUE(nameColumn && awardColumn);
    for (engine::Text* column : {nameColumn, awardColumn}) {
        const std::string& shownText = column->string();
        EXPECT_EQ(column->label()->lineCount(), 1 + std::count(shownText.begin(), shownText.end(), '\n')) << shownText;
    }
    EXPECT_EQ(awardColumn->label()->lineCount(), nameColumn->label()->lineCount());
    EXPECT_EQ(awardColumn->position().y, nameColumn->position().y);
    EXPECT_EQ(awardColumn->font().size, nameColumn->font().size);
    shot("round_match_result");
    tap(in("Panel_RoundMatchResult", "Button_Close"));
    EXPECT_EQ(find("Panel_RoundMatchResult"), nullptr);

    // The day's champion is the round's best seat.
    tapName("Button_guanjun");
    EXPECT_TRUE(shown("Panel_jinriguanjun"));
    auto* champions = dynamic_cast<engine::ListView*>(find("ListView_KempList"));
    ASSERT_NE(champions, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return champions->itemCount() == 1; }));
    EXPECT_EQ(column(champions, "Label_nicheng").front(), logic().vecKempInfo.front().strNickName);
    EXPECT_NE(column(champions, "Label_shijian").front().find("--"), std::string::npos);
    shot("round_match_champions");
    tap(in("Panel_jinriguanjun", "Button_guanbi"));
    EXPECT_FALSE(shown("Panel_jinriguanjun"));

    // His award pays once: a second claim is refused by the server and the screen says so.
    tapName("Button_jiangpin");
    EXPECT_TRUE(shown("Panel_wodejiangpin"));
    auto* awards = dynamic_cast<engine::ListView*>(find("ListView_MyAward"));
    ASSERT_NE(awards, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return awards->itemCount() == 1; }));
    ASSERT_EQ(logic().vecMyAwardInfo.size(), 1u);
    const int rank = logic().vecMyAwardInfo.front().nAwardRank;
    EXPECT_EQ(column(awards, "Label_mingci").front(), std::to_string(rank));
    for (int place = 1; place <= 3; ++place) {
        engine::Widget* medal = awards->item(0)->findByName("Image_mingci_" + std::to_string(place));
        ASSERT_NE(medal, nullptr);
        EXPECT_EQ(medal->isVisible(), place == rank) << place;
    }
    shot("round_match_awards");
    engine::Widget* claim = awards->item(0)->findByName("Button_lingqu");
    const std::int64_t before = app().lobbyUser.llGold;
    tap(claim);
    ASSERT_TRUE(pumpUntil([&] { return app().lobbyUser.llGold > before; })) << boxText();
    EXPECT_EQ(boxText(), "");
    tap(claim);
    EXPECT_EQ(answer(), text("strMyAwardGetFail"));

    // The phone number the awards are paid to: a wrong one is refused here, a right one kept by the server.
    auto* phone = dynamic_cast<engine::EditBox*>(find("EditBox_shoujihao"));
    ASSERT_NE(phone, nullptr);
    type(phone, "1391234");
    tapName("Button_tijiao");
    EXPECT_EQ(answer(), text("strPhoneNumberInvalid"));
    type(phone, "13912345678");
    EXPECT_EQ(phone->textColor(), dynamic_cast<engine::TextField*>(find("TextField_shoujihao"))->textColor())
        << "the number is written in the field's ink, not the box's white";
    shot("round_match_phone");
    tapName("Button_tijiao");
    EXPECT_EQ(answer(), text("strAlterPhoneSuccess"));
    EXPECT_EQ(engine::Settings::instance().getString(CRoundMatchUICtrlLayer::kPhoneSetting, ""), "13912345678");
    tap(in("Panel_wodejiangpin", "Button_guanbi"));
    EXPECT_FALSE(shown("Panel_wodejiangpin"));
}

/// Every card of the screen on a tall phone, each inside the visible area, with the queue and its cancel and
/// the result of a round nobody played.
class TallRoundMatchLive : public RoundMatchLive {
protected:
    TallRoundMatchLive() : RoundMatchLive({1080, 2340}) {}

    void expectInside(const engine::Widget* widget) const {
        ASSERT_NE(widget, nullptr);
        const engine::Size visible = engine::Director::instance().visibleSize();
        const engine::Rect area = widget->worldRect();
        EXPECT_GE(area.origin.x, -1.0f) << widget->name();
        EXPECT_GE(area.origin.y, -1.0f) << widget->name();
        EXPECT_LE(area.origin.x + area.size.width, visible.width + 1.0f) << widget->name();
        EXPECT_LE(area.origin.y + area.size.height, visible.height + 1.0f) << widget->name();
    }
};

TEST_F(TallRoundMatchLive, EachCardOpensInsideTheScreenAndTheQueueCancels) {
    serverAt(0s);
    startServer(kPeriod);
    ASSERT_NO_FATAL_FAILURE(enterWeeklyRoom());
    ASSERT_NO_FATAL_FAILURE(hostScreen());
    shot("round_match_join_1080x2340");

    // The queue, once the host asks for it, loops its bar and joins again; before the match the server says no,
    // and a cancel for a player who is not waiting leaves the queue as it is.
    screen_->GetCtrlLayer()->ScheduleJoinQueuing();
    ASSERT_TRUE(pumpUntil([&] { return shown("Panel_QueueingUi"); }));
    EXPECT_FALSE(shown("Panel_jiaruyouxi"));
    EXPECT_EQ(answer(), text("strNoCheat_JoinGame_Reason_TimeOutKick"));
    auto* bar = dynamic_cast<engine::ProgressBar*>(find("ProgressBar_Loading"));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return bar->percent() > 30; }));
    shot("round_match_queue_1080x2340");
    int cancels = 0;
    std::int32_t result = -1;
    const std::uint64_t cancel =
        CMsgRegister::GetInst()->ListenEvent(EvtMatchCancelJoinRlt, [&](engine::CustomEvent* event) {
            ++cancels;
            result = event->valueOr<std::int32_t>(-1);
        });
    tapName("Button_quxiaopaidui");
    ASSERT_TRUE(pumpUntil([&] { return cancels == 1; }));
    CMsgRegister::GetInst()->RemoveListen(cancel);
    EXPECT_NE(result, Varnesk::CancelJoinGame_Ok);
    EXPECT_TRUE(shown("Panel_QueueingUi"));

    const struct {
        const char* button;
        const char* card;
    } kCards[] = {{"Button_huodong", "Panel_huodongjieshao"},
                  {"Button_guanjun", "Panel_jinriguanjun"},
                  {"Button_jiangpin", "Panel_wodejiangpin"}};
    for (const auto& card : kCards) {
        tapName(card.button);
        ASSERT_TRUE(shown(card.card)) << card.card;
        ASSERT_TRUE(pumpUntil([] { return !busy(); }));
        expectInside(in(card.card, "Button_guanbi"));
        shot(std::string("round_match_") + card.card + "_1080x2340");
        tap(in(card.card, "Button_guanbi"));
        EXPECT_FALSE(shown(card.card)) << card.card;
    }
    tapName("Button_paihang");
    CRankListUI* ranking = screen_->GetCtrlLayer()->GetRankList();
    ASSERT_TRUE(ranking->GetRoot()->isVisible());
    auto* rows = ranking->GetRoot()->findByName<engine::ListView>("ListView_ActivityRank");
    ASSERT_TRUE(pumpUntil([&] { return !busy() && column(rows, "Label_mingci").size() == 1; })) << "his own row only";
    EXPECT_EQ(column(rows, "Label_mingci").front(), text("strRankNone"));
    expectInside(ranking->GetRoot()->findByName("Button_guanbi"));
    shot("round_match_ranking_1080x2340");
    tap(ranking->GetRoot()->findByName("Button_guanbi"));

    // A round that ends with nobody ranked still brings its popup.
    serverAt(51s);
    ASSERT_TRUE(pumpUntil([&] { return logic().GetMatchState() == CRoundMatchLogic::matchState_Running; }));
    serverAt(86s);
    ASSERT_TRUE(pumpUntil([&] { return find("Panel_RoundMatchResult") != nullptr; }));
    EXPECT_EQ(find("Label_MyResult")->inspectText(), "");
    expectInside(in("Panel_RoundMatchResult", "Button_Close"));
    shot("round_match_result_1080x2340");
    tap(in("Panel_RoundMatchResult", "Button_Close"));
    EXPECT_EQ(find("Panel_RoundMatchResult"), nullptr);
}

}  // namespace
