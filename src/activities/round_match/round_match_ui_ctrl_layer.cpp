/*
 * Runs the round-match screen: joining and queueing, the sub-panels, the award countdown and the
 * contact phone. Init wires the buttons of the layout and takes out the row templates; onEnter
 * starts the listeners and the idle clock, and onExit takes them down. A tap on a request button
 * goes out through CRoundMatchLogic, the answer comes back as an event, and the handler reads the
 * fresh data from that same singleton. Several requests raise the hold cover first, and the
 * answering handler has to lower it again.
 */
#include "activities/round_match/round_match_ui_ctrl_layer.h"

#include <ctime>

#include <fmt/format.h>

#include "activities/match/round_match_logic.h"
#include "activities/ranking/rank_list_builder.h"
#include "core/game_app_logic.h"
#include "core/msg_register.h"
#include "core/popups/popup_box.h"
#include "core/popups/waitting_layer.h"
#include "core/sound/audio_play.h"
#include "core/support/global_timer.h"
#include "engine/base/log.h"
#include "engine/io/settings.h"
#include "engine/scene/director.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "hall/input/reg_check.h"
#include "hall/input/ui_widget_factory.h"
#include "hall/lobby/lobby_widgets.h"
#include "protocol/match_records.h"

namespace {

// Each timer has its own key, so stopping the idle clock leaves the queue's timers running.
constexpr const char* kIdleKey = "round_match_idle";
constexpr const char* kQueueKey = "round_match_queue";
constexpr const char* kProgressKey = "round_match_progress";
constexpr float kFullProgress = 100;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr std::uint8_t kClaimedBit = 0x01;

/// The sub-panels, each closed by its own "Button_guanbi".
constexpr const char* kSubPanels[] = {"Panel_huodongjieshao", "Panel_paihang", "Panel_jinriguanjun",
                                      "Panel_wodejiangpin"};

struct ReasonText {
    std::int32_t reason;
    const char* key;
};
// OnJoinResult searches this table from the top; a reason that is not listed brings up no message.
constexpr ReasonText kJoinRefusals[] = {
    {Varnesk::JoinGame_GameCurrency, "strNoCheat_JoinGame_Reason_GameCurrency"},
    {Varnesk::JoinGame_GameCurrencyOver, "strNoCheat_JoinGame_Reason_GameCurrencyOver"},
    {Varnesk::JoinGame_TimeOutKick, "strNoCheat_JoinGame_Reason_TimeOutKick"},
    {Varnesk::JoinGame_GainOver, "strNoCheat_JoinGame__GainOver"},
    {Varnesk::JoinGame_HonorLevel, "strNoCheat_JoinGame_Reason_HonorLevel"},
    {Varnesk::JoinGame_VipLevel, "strNoCheat_JoinGame_Reason_VipLevel"},
    {Varnesk::JoinGame_MatchScore, "strNoCheat_JoinGame_Reason_MatchScore"},
    {Varnesk::JoinGame_OverGameCount, "strNoCheat_JoinGame_Reason_OverGameCount"},
    {Varnesk::JoinGame_NoWeekQualification, "strNoCheat_JoinGame_Reason_NoWeekQualification"},
    {Varnesk::JoinGame_Trial, "strNoCheat_JoinGame_Reason_Trial"},
};

CRoundMatchLogic& logic() {
    return *CRoundMatchLogic::GetInst();
}

void clickSound() {
    CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
}

// The time is broken down in the device's time zone, so the same seconds read differently in
// another zone.
std::tm localOf(std::int64_t seconds) {
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

// Only hours and minutes are printed, so a span over midnight reads like 23:30--00:15 with no sign
// of the day change.
std::string spanText(std::int64_t from, std::int64_t to) {
    const std::tm a = localOf(from);
    const std::tm b = localOf(to);
    return fmt::format("{:02d}:{:02d}--{:02d}:{:02d}", a.tm_hour, a.tm_min, b.tm_hour, b.tm_min);
}

}  // namespace

CRoundMatchUICtrlLayer* CRoundMatchUICtrlLayer::CreateCtrlLay(engine::Widget* layout) {
    auto* layer = engine::make<CRoundMatchUICtrlLayer>();
    // Init looks its widgets up through layout_, so it has to be set first.
    layer->layout_ = layout;
    return layer->Init() ? layer : nullptr;
}

// The hub's callbacks hold this, so they must be gone before the object is.
CRoundMatchUICtrlLayer::~CRoundMatchUICtrlLayer() {
    unlisten();
}

engine::Widget* CRoundMatchUICtrlLayer::find(const char* name) const {
    return layout_ ? layout_->findByName(name) : nullptr;
}

void CRoundMatchUICtrlLayer::holdOn(bool show) {
    CHoldOnLayer::GetInst().ShowHoldLayerHori(layout_.get(), show);
}

void CRoundMatchUICtrlLayer::showMessage(const std::string& text) {
    // The direction lives in a singleton, where other code can change it, so it is set again
    // before each message.
    CPopupBox::GetInst().eDirection = CPopupBox::Direction_Hor;
    PopupLayer::CreatePopupLayerOneBtn(nullptr, logic().GetContentFromMap("strTitle"), text, 0, 0);
}

bool CRoundMatchUICtrlLayer::Init() {
    engine::Widget* layout = layout_.get();
    if (!layout || !find("Panel_jiaruyouxi")) {
        engine::logError("round-match layout lacks its join panel 'Panel_jiaruyouxi'");
        return false;
    }
    const auto tapped = [this](const char* name, void (CRoundMatchUICtrlLayer::*action)()) {
        lobby_widgets::OnTap(find(name), [this, action](engine::Widget*) {
            clickSound();
            (this->*action)();
        });
    };
    tapped("Button_jiaruyouxi", &CRoundMatchUICtrlLayer::CallBtnJoinGame);
    tapped("Button_quxiaopaidui", &CRoundMatchUICtrlLayer::CallBtnCancel);
    tapped("Button_huodong", &CRoundMatchUICtrlLayer::CallBtnActivity);
    tapped("Button_paihang", &CRoundMatchUICtrlLayer::CallBtnRanking);
    tapped("Button_guanjun", &CRoundMatchUICtrlLayer::CallBtnChampions);
    tapped("Button_jiangpin", &CRoundMatchUICtrlLayer::CallBtnMyAwards);
    tapped("Button_tijiao", &CRoundMatchUICtrlLayer::CallBtnSubmitPhone);
    tapped("Button_btnFunc", &CRoundMatchUICtrlLayer::ToggleFuncBar);

    if (engine::Widget* queue = find("Panel_QueueingUi")) queue->setVisible(false);
    for (const char* name : kSubPanels) {
        engine::Widget* panel = find(name);
        if (!panel) continue;
        panel->setVisible(false);
        // The close button is a child of the panel it hides; a weak reference avoids a cycle
        // between them.
        engine::Weak<engine::Widget> target(panel);
        lobby_widgets::OnTap(panel->findByName("Button_guanbi"), [target](engine::Widget*) {
            clickSound();
            if (target) target->setVisible(false);
        });
    }
    if (auto* picture = find("ScrollView_MatchInfo")
                            ? find("ScrollView_MatchInfo")->findByName<engine::ImageView>("Image_MatchInfo")
                            : nullptr)
        picture->loadPicture(kDefaultPicture);

    if (engine::Widget* row = find("Panel_KempItem")) {
        kempRow_ = row;
        row->setVisible(false);
        // The template leaves the list, or removeAllItems in ShowChampions would take it away with
        // the old rows.
        if (auto* list =
                find("ListView_KempList") ? dynamic_cast<engine::ListView*>(find("ListView_KempList")) : nullptr)
            if (list->indexOf(row) >= 0) list->removeItem(list->indexOf(row));
    }
    if (engine::Widget* row = find("Image_jiangpinliebiaoItem")) {
        awardRow_ = row;
        row->setVisible(false);
        if (auto* list = find("ListView_MyAward") ? dynamic_cast<engine::ListView*>(find("ListView_MyAward")) : nullptr)
            if (list->indexOf(row) >= 0) list->removeItem(list->indexOf(row));
    }
    if (engine::Widget* field = find("TextField_shoujihao")) {
        auto* background = dynamic_cast<engine::ImageView*>(field->parent());
        engine::EditBox* box = CUIWidgetFactory::UserEditBoxReplaceTextFieldInImageView(background);
        if (box) {
            // The box writes in the field's own font and ink; its default white would not show on the input.
            if (auto* typed = dynamic_cast<engine::TextField*>(field)) {
                box->setFont(typed->font());
                box->setFontColor(typed->textColor());
            }
            // The plain field stays in the layout but hidden, as the edit box now takes the
            // typing.
            field->setVisible(false);
            box->setName("EditBox_shoujihao");
            box->setPlaceholder(logic().GetContentFromMap("editBox_PlaceHolder_InputPhoneNum"));
            box->setInputMode(engine::InputMode::PhoneNumber);
            // Starts with the number last stored by OnPhoneResult, or empty.
            box->setString(engine::Settings::instance().getString(kPhoneSetting, ""));
            phoneBox_ = box;
        }
    }

    rankList_ = CRankListUI::create();
    if (rankList_) {
        // The layer and its widgets go to different parents: the layer under this node, its root
        // into the layout, one step below the result popup.
        addChild(rankList_.get());
        rankList_->GetRoot()->setVisible(false);
        layout->addChild(rankList_->GetRoot(), kResultZOrder - 1);
    }
    ShowMatchTime();
    const int countdown = logic().matchInfo.nAwardCountDown;
    if (countdown > 0) StartAwardCountDownTimer(countdown);
    return true;
}

// Lifetime -------------------------------------------------------------------------------------------------------

void CRoundMatchUICtrlLayer::onEnter() {
    engine::Layer::onEnter();
    // Listening begins on entry, not in Init, so that it pairs with onExit when the screen is
    // shown again.
    listen();
    idleTicks_ = 0;
    schedule([this](float dt) { onIdleTick(dt); }, kIdleInterval, kIdleKey);
}

void CRoundMatchUICtrlLayer::onExit() {
    unlisten();
    engine::EventDispatcher& events = engine::Director::instance().events();
    events.removeCustomListeners(kEvtQuitRoomToLobby);
    events.removeCustomListeners(kEvtRoundMatchCountDown);
    unscheduleAll();
    // The countdown belongs to a global timer, which unscheduleAll on this node does not reach.
    CGlobalTimer::Inst().StopCountDownTimer();
    // An answer still on its way can no longer lower the cover once the listeners are gone.
    holdOn(false);
    engine::Layer::onExit();
}

void CRoundMatchUICtrlLayer::onIdleTick(float) {
    // Idle time is counted in ticks of kIdleInterval; the event goes out on tick number
    // kIdleTicks.
    if (++idleTicks_ < kIdleTicks) return;
    // Stopped before the event is sent, so leaving is asked for once.
    stopIdleClock();
    engine::Director::instance().events().dispatchCustom(kEvtQuitRoomToLobby);
}

void CRoundMatchUICtrlLayer::stopIdleClock() {
    unschedule(kIdleKey);
}

void CRoundMatchUICtrlLayer::listen() {
    // A second call would register the handlers again, and each event would then be handled twice.
    if (listening_) return;
    listening_ = true;
    engine::EventDispatcher& events = engine::Director::instance().events();
    events.addCustomListener(kEvtKeyboardBlank, [this](engine::CustomEvent*) {
        if (phoneBox_) phoneBox_->detach();
    });
    // The label takes the remaining seconds as hours, minutes and seconds: 3725 gives 01:02:05. An
    // event without a value counts as 0, which stops the timer.
    events.addCustomListener(kEvtRoundMatchCountDown, [this](engine::CustomEvent* event) {
        const int seconds = event->valueOr<int>(0);
        if (seconds <= 0) CGlobalTimer::Inst().StopCountDownTimer();
        if (auto* label = dynamic_cast<engine::Text*>(find("Label_NextAwardTime")))
            label->setString(fmt::format("{:02d}:{:02d}:{:02d}", seconds / kSecondsPerHour,
                                         seconds % kSecondsPerHour / kSecondsPerMinute, seconds % kSecondsPerMinute));
    });
    CMsgRegister& hub = *CMsgRegister::GetInst();
    const auto on = [this, &hub](EEvtID id, CMsgRegister::Callback callback) {
        // The handles are kept because unlisten needs them to remove exactly these callbacks.
        listeners_.push_back(hub.ListenEvent(id, std::move(callback)));
    };
    on(EvtMatchJoinRlt, [this](engine::CustomEvent* event) {
        holdOn(false);
        OnJoinResult(event->valueOr<std::int32_t>(-1));
    });
    on(EvtMatchCancelJoinRlt, [this](engine::CustomEvent* event) {
        holdOn(false);
        // Only a confirmed cancel brings the join panel back; on anything else the player stays in
        // the queue view.
        if (event->valueOr<std::int32_t>(-1) != Varnesk::CancelJoinGame_Ok) return;
        unschedule(kProgressKey);
        if (engine::Widget* queue = find("Panel_QueueingUi")) queue->setVisible(false);
        if (engine::Widget* join = find("Panel_jiaruyouxi")) join->setVisible(true);
    });
    on(EvtMatchAwardInfo, [](engine::CustomEvent*) {});
    on(EvtMatchKempInfo, [this](engine::CustomEvent*) {
        holdOn(false);
        ShowChampions();
    });
    on(EvtMatchMyAwardList, [this](engine::CustomEvent*) {
        holdOn(false);
        ShowMyAwards();
    });
    on(EvtMatchGetMyAwardRlt, [this](engine::CustomEvent* event) {
        holdOn(false);
        if (event->valueOr<std::int32_t>(-1) != 0) showMessage(logic().GetContentFromMap("strMyAwardGetFail"));
    });
    // rankList_ has its own listeners for these events and rebuilds the rows; here only this
    // layer's cover is lowered.
    for (EEvtID id : {EvtMatchCurScoreRank, EvtMatchHistoryScoreRank})
        on(id, [this](engine::CustomEvent*) { holdOn(false); });
    on(EvtMatchNextTime, [this](engine::CustomEvent*) { StartAwardCountDownTimer(logic().matchInfo.nAwardCountDown); });
    on(EvtMatchPhoneNumberRlt, [this](engine::CustomEvent* event) {
        holdOn(false);
        OnPhoneResult(event->valueOr<std::uint8_t>(0));
    });
    on(EvtMatchLastRank, [this](engine::CustomEvent*) {
        CRoundMatchResultPopUI* result = CRoundMatchResultPopUI::create();
        // layout_ is tested before anything is attached, so the popup's layer and its widgets are
        // added together or not at all.
        if (!result || !layout_) return;
        addChild(result);
        layout_->addChild(result->GetRoot(), kResultZOrder);
    });
}

void CRoundMatchUICtrlLayer::unlisten() {
    // onExit and the destructor both come here, so the second call must find nothing to do.
    if (!listening_) return;
    listening_ = false;
    for (std::uint64_t handle : listeners_)
        CMsgRegister::GetInst()->RemoveListen(handle);
    listeners_.clear();
}

// Joining --------------------------------------------------------------------------------------------------------

void CRoundMatchUICtrlLayer::CallBtnJoinGame() {
    holdOn(true);
    logic().SendJoinGameReq();
}

void CRoundMatchUICtrlLayer::ScheduleJoinQueuing() {
    scheduleOnce([this](float) { JoinQueuing(); }, kQueueDelay, kQueueKey);
}

// Swaps the join panel for the queue panel and restarts the bar from 0 before it sends the
// requests, so the view is ready when an answer comes.
void CRoundMatchUICtrlLayer::JoinQueuing() {
    if (engine::Widget* join = find("Panel_jiaruyouxi")) join->setVisible(false);
    if (engine::Widget* queue = find("Panel_QueueingUi")) queue->setVisible(true);
    if (auto* bar = dynamic_cast<engine::ProgressBar*>(find("ProgressBar_Loading"))) bar->setPercent(0);
    // A queue entered twice must not leave an older progress timer behind.
    unschedule(kProgressKey);
    schedule([this](float dt) { advanceProgress(dt); }, 0, kProgressKey);
    logic().ReqContinue();
    logic().SendJoinGameReq();
}

// Each call adds kProgressStep whatever the time passed, and a step that reaches 100 starts over
// at 0, so the bar shows activity, not real progress. While the queue panel is hidden the bar
// stands still.
void CRoundMatchUICtrlLayer::advanceProgress(float) {
    engine::Widget* queue = find("Panel_QueueingUi");
    auto* bar = dynamic_cast<engine::ProgressBar*>(find("ProgressBar_Loading"));
    if (!queue || !queue->isVisible() || !bar) return;
    const float next = bar->percent() + kProgressStep;
    bar->setPercent(next >= kFullProgress ? 0 : next);
}

// Nothing changes on screen yet; the queue view goes when EvtMatchCancelJoinRlt confirms the
// cancel.
void CRoundMatchUICtrlLayer::CallBtnCancel() {
    logic().SendCancelJoinGameReq();
}

void CRoundMatchUICtrlLayer::OnJoinResult(std::int32_t reason) {
    if (reason == Varnesk::JoinGame_Ok) {
        // A player who got in is no longer idle, so the clock must not ask him to leave the room.
        stopIdleClock();
        return;
    }
    for (const ReasonText& entry : kJoinRefusals) {
        if (entry.reason == reason) {
            showMessage(logic().GetContentFromMap(entry.key));
            return;
        }
    }
}

// Panels ---------------------------------------------------------------------------------------------------------

void CRoundMatchUICtrlLayer::CallBtnActivity() {
    if (engine::Widget* panel = find("Panel_huodongjieshao")) panel->setVisible(true);
}

// The panel opens at once with the rows it already has; the answer is taken up by rankList_
// itself.
void CRoundMatchUICtrlLayer::CallBtnRanking() {
    if (rankList_) rankList_->GetRoot()->setVisible(true);
    holdOn(true);
    logic().SendGetCurrentScoreRankInfoReq();
}

void CRoundMatchUICtrlLayer::CallBtnChampions() {
    if (engine::Widget* panel = find("Panel_jinriguanjun")) panel->setVisible(true);
    holdOn(true);
    logic().SendGetDayKempReq();
}

void CRoundMatchUICtrlLayer::CallBtnMyAwards() {
    if (engine::Widget* panel = find("Panel_wodejiangpin")) panel->setVisible(true);
    holdOn(true);
    logic().SendGetMyAwardInfoReq();
}

void CRoundMatchUICtrlLayer::ToggleFuncBar() {
    if (engine::Widget* bar = find("Image_imgFuncBg")) bar->setVisible(!bar->isVisible());
}

void CRoundMatchUICtrlLayer::CallBtnSubmitPhone() {
    const std::string phone = phoneBox_ ? phoneBox_->string() : std::string();
    // An invalid number leaves before the cover goes up, since with no request sent no answer
    // would lower it.
    if (!CbRegCheck::Instance().CheckPhoneNumber(phone)) {
        showMessage(logic().GetContentFromMap("strPhoneNumberInvalid"));
        return;
    }
    holdOn(true);
    logic().SendSubmitPhoneNumberReq(phone);
}

// Any nonzero result is a success and stores strContactPhone2, which Init reads back next time; a
// failure clears the stored number, including one that was accepted earlier.
void CRoundMatchUICtrlLayer::OnPhoneResult(std::uint8_t result) {
    engine::Settings& settings = engine::Settings::instance();
    if (result != 0) {
        settings.setString(kPhoneSetting, logic().strContactPhone2);
        showMessage(logic().GetContentFromMap("strAlterPhoneSuccess"));
    } else {
        settings.setString(kPhoneSetting, "");
        showMessage(logic().GetContentFromMap("strAlterPhoneFail"));
    }
}

// The award's id travels in the button's user value, put there by ShowMyAwards.
void CRoundMatchUICtrlLayer::CallBtnClaim(engine::Widget* button) {
    if (!button) return;
    clickSound();
    holdOn(true);
    logic().SendGetMyAwardConcrete(static_cast<std::int32_t>(button->userValue()));
}

void CRoundMatchUICtrlLayer::StartAwardCountDownTimer(int seconds) {
    if (seconds <= 0) return;
    CGlobalTimer::Inst().StartCountDown(seconds);
}

void CRoundMatchUICtrlLayer::ShowMatchTime() {
    const CRoundMatchLogic::STMatchInfo& info = logic().matchInfo;
    // A start time of 0 counts as not set and leaves the label empty, where spanText would print a
    // clock time.
    if (auto* label = dynamic_cast<engine::Text*>(find("Label_shijian")))
        label->setString(info.llStartTime == 0 ? std::string() : spanText(info.llStartTime, info.llEndTime));
    if (auto* fee = dynamic_cast<engine::AtlasText*>(find("AtlasLabel_huafei"))) {
        // The fee shown is that of the entry under key 1, or 0 when the map has none.
        const auto first = logic().mapAwardInfo.find(1);
        fee->setString(fmt::format("{}", first == logic().mapAwardInfo.end() ? 0 : first->second.nPhoneFee));
    }
}

void CRoundMatchUICtrlLayer::ShowChampions() {
    auto* list = dynamic_cast<engine::ListView*>(find("ListView_KempList"));
    if (!list || !kempRow_) return;
    // Cleared first, so opening the panel again does not add the same champions twice.
    list->removeAllItems();
    for (const CRoundMatchLogic::STMatchKempInfo& champion : logic().vecKempInfo) {
        // The start is counted back from the end by the match's length: an end at 15:30 with 45
        // minutes gives 14:45--15:30. The cast comes before the multiplication so that it is done
        // in 64 bits.
        const std::int64_t end = champion.llParam2;
        const std::int64_t start =
            end - static_cast<std::int64_t>(logic().matchInfo.nDurationMinutes) * kSecondsPerMinute;
        engine::Widget* row = rank_list::MakeRow(kempRow_.get(),
                                                 {{"Label_nicheng", champion.strNickName},
                                                  {"Label_shijian", spanText(start, end)},
                                                  {"Label_jifen", fmt::format("{}", champion.nParam4)}},
                                                 rank_list::kRowColour);
        if (row) list->pushBackItem(row);
    }
}

void CRoundMatchUICtrlLayer::ShowMyAwards() {
    auto* list = dynamic_cast<engine::ListView*>(find("ListView_MyAward"));
    if (!list || !awardRow_) return;
    list->removeAllItems();
    for (const CRoundMatchLogic::STMatchMyAwardInfo& award : logic().vecMyAwardInfo) {
        const std::tm day = localOf(award.nAwardTime);
        // tm_year counts from 1900 and tm_mon from 0, hence the additions; month and day are
        // printed without leading zeros.
        engine::Widget* row = rank_list::MakeRow(
            awardRow_.get(),
            {{"Label_mingci", fmt::format("{}", award.nAwardRank)},
             {"Label_shijian", fmt::format("{}-{}-{}", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday)}},
            rank_list::kRowColour);
        if (!row) continue;
        // At rank 2 only Image_mingci_2 is visible; from rank 4 on all three are hidden and the
        // number label alone tells the place.
        for (int place = 1; place <= 3; ++place)
            if (engine::Widget* medal = row->findByName(fmt::format("Image_mingci_{}", place)))
                medal->setVisible(place == award.nAwardRank);
        if (engine::Widget* claim = row->findByName("Button_lingqu")) {
            claim->setUserValue(award.nAwardID);
            lobby_widgets::OnTap(claim, [this](engine::Widget* sender) { CallBtnClaim(sender); });
            // Only the lowest bit counts: 0x03 is claimed, 0x02 is not. A claimed award keeps its
            // button, dimmed and without touch.
            if (award.byGot & kClaimedBit) {
                claim->setTouchEnabled(false);
                claim->setBright(false);
            }
        }
        list->pushBackItem(row);
    }
}
