#include "activities/match/week_match_control_layer.h"

#include <ctime>
#include <string_view>

#include <fmt/format.h>

#include "activities/match/round_match_logic.h"
#include "core/game_app_logic.h"
#include "core/msg_register.h"
#include "core/popups/popup_box.h"
#include "core/popups/waitting_layer.h"
#include "core/sound/audio_play.h"
#include "core/support/global_timer.h"
#include "engine/actions/motion.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/scene/director.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_view.h"
#include "hall/input/input_limit.h"
#include "hall/lobby/lobby_widgets.h"
#include "platform/host_bridge.h"
#include "protocol/match_records.h"

namespace {

CRoundMatchLogic& logic() {
    return *CRoundMatchLogic::GetInst();
}

void clickSound() {
    CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
}

/// The texts of the join refusals, by reason.
struct ReasonText {
    std::int32_t reason;
    const char* key;
};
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

/// The images that tell the match phase, shown one at a time.
constexpr const char* kPhaseImages[] = {"Image_CountDown", "Image_PreMatch", "Image_RoundNum", "Image_MatchEnded"};

/// The award ranks that have a figure of their own.
constexpr std::int32_t kFirstFigureRank = 1;
constexpr std::int32_t kLastFigureRank = 3;
constexpr std::uint8_t kClaimedBit = 0x01;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

void showMessage(const std::string& text) {
    CPopupBox::GetInst().eDirection = CPopupBox::Direction_Hor;
    PopupLayer::CreatePopupLayerOneBtn(nullptr, logic().GetContentFromMap("strTitle"), text, 0, 0);
}

void dim(engine::Widget* widget) {
    if (widget == nullptr) return;
    widget->setTouchEnabled(false);
    widget->setBright(false);
}

}  // namespace

CWeekMatchControlLayer* CWeekMatchControlLayer::CreateControlLayer(engine::Widget* roomLayout) {
    auto* layer = engine::make<CWeekMatchControlLayer>();
    layer->roomLayout_ = roomLayout;
    return layer->Init() ? layer : nullptr;
}

CWeekMatchControlLayer::~CWeekMatchControlLayer() {
    RemoveListenEvent();
}

void CWeekMatchControlLayer::holdOn(bool show) {
    CHoldOnLayer::GetInst().ShowHoldLayerHori(roomLayout_.get(), show);
}

bool CWeekMatchControlLayer::Init() {
    root_ = engine::LayoutLoader::load(kLayoutName);
    if (!root_) return false;
    engine::Widget* main = root_->findByName("Panel_MainUI");
    if (!main) {
        engine::logError("weekly-match layout '{}' lacks 'Panel_MainUI'", kLayoutName);
        root_.reset();
        return false;
    }
    root_->setVisible(true);
    mainPanel_ = main;

    UpdateUIByMatchState(logic().GetMatchState());
    UpdateUIByGameState(logic().GetGameState());

    const CRoundMatchLogic::STMatchInfo& info = logic().matchInfo;
    const auto countdown =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(info.llStartTime & 0xFFFFFFFF)) - info.nServerTime;
    if (countdown > 0) StartCountDownTimer(countdown);

    constexpr std::pair<const char*, int> kButtons[] = {
        {"Button_JoinGame", Tag_JoinGame},  {"Button_CancelJoin", Tag_CancelJoin},
        {"Button_GetAward", Tag_AwardList}, {"Button_MatchInfo", Tag_MatchInfo},
        {"Button_RankList", Tag_RankList},  {"Button_Commit", Tag_CommitUserInfo},
    };
    for (const auto& [name, tag] : kButtons) {
        engine::Widget* button = root_->findByName(name);
        if (!button) continue;
        button->setTag(tag);
        lobby_widgets::OnTap(button,
                             [this](engine::Widget* sender) { OnBtnClicked(sender, engine::TouchPhase::Ended); });
    }
    LoadRankListUI();

    for (const char* name : {"Panel_MatchInfo", "Panel_AwardList"}) {
        engine::Widget* panel = root_->findByName(name);
        if (!panel) continue;
        panel->setVisible(false);
        engine::Weak<engine::Widget> target(panel);
        // The cover round the card closes it, and so does the card's own close button.
        for (const char* closer : {"Panel_Cover", "Button_Close"}) {
            lobby_widgets::OnTap(panel->findByName(closer), [target](engine::Widget*) {
                clickSound();
                if (target) target->setVisible(false);
            });
        }
    }
    awardPanel_ = root_->findByName("Panel_AwardList");
    if (engine::Widget* list = root_->findByName("Panel_List")) {
        listPanel_ = list;
        listStart_ = list->position();
    }
    for (const char* name : {"TextField_PhoneNum", "TextField_Name"}) {
        if (auto* field = root_->findByName<engine::TextField>(name))
            field->setEventCallback(
                [this](engine::TextField* sender, engine::TextFieldEvent event) { OnTextChanged(sender, event); });
    }
    if (auto* phone = root_->findByName<engine::TextField>("TextField_PhoneNum")) phone->setTag(Tag_PhoneNum);
    if (auto* name = root_->findByName<engine::TextField>("TextField_Name")) name->setTag(Tag_Name);
    if (engine::Widget* row = root_->findByName("Image_AwardListItem")) {
        awardRow_ = row;
        row->setVisible(false);
        if (auto* list = root_->findByName<engine::ListView>("ListView_AwardList"); list && list->indexOf(row) >= 0)
            list->removeItem(list->indexOf(row));
    }
    return true;
}

// Listening ------------------------------------------------------------------------------------------------------

void CWeekMatchControlLayer::onEntryFinished() {
    engine::Layer::onEntryFinished();
    ListenEvent();
}

void CWeekMatchControlLayer::onExit() {
    RemoveListenEvent();
    engine::Layer::onExit();
}

void CWeekMatchControlLayer::ListenEvent() {
    if (listening_) return;
    listening_ = true;
    engine::EventDispatcher& events = engine::Director::instance().events();
    events.removeCustomListeners(kEvtKeyboardBlank);
    events.addCustomListener(kEvtKeyboardBlank, [this](engine::CustomEvent*) { closeKeyboards(); });
    events.removeCustomListeners(kEvtRoundMatchCountDown);
    events.addCustomListener(kEvtRoundMatchCountDown,
                             [this](engine::CustomEvent* event) { onCountDown(event->valueOr<int>(0)); });

    CMsgRegister& hub = *CMsgRegister::GetInst();
    const auto listen = [this, &hub](EEvtID id, CMsgRegister::Callback callback) {
        listeners_.push_back(hub.ListenEvent(id, std::move(callback)));
    };
    // The next round's information comes while the panel is up: its countdown starts afresh.
    listen(EvtMatchInfo, [this](engine::CustomEvent*) { RestartCountDown(); });
    listen(EvtMatchStateChange, [this](engine::CustomEvent*) { UpdateUIByMatchState(logic().GetMatchState()); });
    listen(EvtMatchGameStateChange, [this](engine::CustomEvent*) { UpdateUIByGameState(logic().GetGameState()); });
    listen(EvtMatchJoinRlt, [this](engine::CustomEvent* event) {
        holdOn(false);
        OnJoinGameResult(event->valueOr<std::int32_t>(-1));
    });
    listen(EvtMatchCancelJoinRlt, [this](engine::CustomEvent* event) {
        holdOn(false);
        OnCancelJoinResult(event->valueOr<std::int32_t>(-1));
    });
    for (EEvtID id : {EvtMatchPhoneNumberRlt, EvtMatchMyAwardList}) {
        listen(id, [this](engine::CustomEvent*) {
            holdOn(false);
            ShowAwardListUI();
        });
    }
    for (EEvtID id : {EvtMatchHistoryScoreRank, EvtMatchCurScoreRank}) {
        listen(id, [this](engine::CustomEvent*) {
            holdOn(false);
            if (rankList_) rankList_->LoadRankList();
        });
    }
    listen(EvtMatchGetMyAwardRlt,
           [this](engine::CustomEvent* event) { onClaimResult(event->valueOr<std::int32_t>(-1)); });
}

void CWeekMatchControlLayer::RemoveListenEvent() {
    if (!listening_) return;
    listening_ = false;
    for (std::uint64_t handle : listeners_)
        CMsgRegister::GetInst()->RemoveListen(handle);
    listeners_.clear();
    engine::EventDispatcher& events = engine::Director::instance().events();
    events.removeCustomListeners(kEvtKeyboardBlank);
    events.removeCustomListeners(kEvtRoundMatchCountDown);
}

// Buttons --------------------------------------------------------------------------------------------------------

void CWeekMatchControlLayer::OnBtnClicked(engine::Widget* sender, engine::TouchPhase phase) {
    if (sender == nullptr || phase != engine::TouchPhase::Ended) return;
    clickSound();
    switch (sender->tag()) {
        case Tag_JoinGame: OnBtnJoinGame(); break;
        case Tag_CancelJoin: OnBtnCancelJoin(); break;
        case Tag_AwardList: OnBtnAwardList(); break;
        case Tag_MatchInfo: OnBtnMatchInfo(); break;
        case Tag_RankList: OnBtnRanklist(); break;
        case Tag_CommitUserInfo: OnBtnCommitUserInfo(); break;
        default: break;
    }
}

void CWeekMatchControlLayer::OnBtnJoinGame() {
    holdOn(true);
    logic().ReqJoinWeekMatchGame();
}

void CWeekMatchControlLayer::OnBtnCancelJoin() {
    holdOn(true);
    logic().ReqCancelJoinWeekMatchGame();
}

void CWeekMatchControlLayer::OnBtnAwardList() {
    clickSound();
    holdOn(true);
    logic().SendGetMyAwardInfoReq();
}

void CWeekMatchControlLayer::OnBtnMatchInfo() {
    LoadMatchInfoImage();
}

void CWeekMatchControlLayer::OnBtnRanklist() {
    holdOn(true);
    logic().ReqRankList();
}

void CWeekMatchControlLayer::OnBtnCommitUserInfo() {
    auto* nameField = root_ ? root_->findByName<engine::TextField>("TextField_Name") : nullptr;
    auto* phoneField = root_ ? root_->findByName<engine::TextField>("TextField_PhoneNum") : nullptr;
    if (!nameField || !phoneField) return;
    const std::string typed = nameField->string();
    std::string name = androidUtf8ToMultiByte(typed.c_str());
    if (name.empty()) name = typed;
    logic().ReqModifyUserInfo(name, phoneField->string());
    holdOn(true);
}

void CWeekMatchControlLayer::OnBtnGetAward(engine::Widget* sender, engine::TouchPhase phase) {
    if (sender == nullptr || phase != engine::TouchPhase::Ended) return;
    clickSound();
    lastClaim_ = sender;
    logic().SendGetMyAwardConcrete(static_cast<std::int32_t>(sender->userValue()));
    holdOn(true);
}

void CWeekMatchControlLayer::onClaimResult(std::int32_t result) {
    holdOn(false);
    if (result == 0) {
        dim(lastClaim_.get());
        showMessage(logic().GetContentFromMap("strMyAwardGetSuccess"));
    } else {
        showMessage(logic().GetContentFromMap("strMyAwardGetFail"));
    }
}

// The form -------------------------------------------------------------------------------------------------------

void CWeekMatchControlLayer::OnTextChanged(engine::TextField* sender, engine::TextFieldEvent event) {
    if (sender == nullptr) return;
    engine::Widget* list = listPanel_.get();
    switch (event) {
        case engine::TextFieldEvent::Attached:
            if (list) {
                list->stopAllActions();
                list->runAction(engine::MoveTo::create(kKeyboardSeconds, listStart_ + engine::Vec2{0, kKeyboardLift}));
            }
            break;
        case engine::TextFieldEvent::Detached:
            if (list) {
                list->stopAllActions();
                list->runAction(engine::MoveTo::create(kKeyboardSeconds, listStart_));
            }
            break;
        case engine::TextFieldEvent::Inserted:
            if (sender->tag() == Tag_PhoneNum) {
                const std::string digits = CInputLimit::InputLimitDigit_s(sender->string());
                if (digits != sender->string()) sender->setString(digits);
            }
            break;
        default: break;
    }
}

void CWeekMatchControlLayer::closeKeyboards() {
    if (!root_) return;
    for (const char* name : {"TextField_PhoneNum", "TextField_Name"})
        if (auto* field = root_->findByName<engine::TextField>(name)) field->detach();
}

// The state ------------------------------------------------------------------------------------------------------

void CWeekMatchControlLayer::UpdateUIByMatchState(std::int32_t state) {
    engine::Widget* main = mainPanel_.get();
    if (!main) return;
    engine::Widget* images[std::size(kPhaseImages)] = {};
    for (std::size_t i = 0; i < std::size(kPhaseImages); ++i) {
        images[i] = main->findByName(kPhaseImages[i]);
        if (!images[i]) return;
    }
    for (std::size_t i = 0; i < std::size(kPhaseImages); ++i)
        images[i]->setVisible(static_cast<std::int32_t>(i) == state);
    if (state == CRoundMatchLogic::matchState_Running) {
        const CRoundMatchLogic::STMatchMyGameData& me = logic().myGameData;
        if (auto* rounds = images[2]->findByName<engine::AtlasText>("AtlasLabel_RoundNum"))
            rounds->setString(fmt::format("/{}", me.nWinCount + me.nCount2 + me.nCount3));
    }
}

void CWeekMatchControlLayer::UpdateUIByGameState(std::int32_t state) {
    holdOn(false);
    engine::Widget* main = mainPanel_.get();
    engine::Widget* join = main ? main->findByName("Button_JoinGame") : nullptr;
    engine::Widget* queue = main ? main->findByName("Image_InQueue") : nullptr;
    if (!join || !queue) return;
    engine::Widget* cancel = main->findByName("Button_CancelJoin");
    const auto showCancel = [cancel](bool shown) {
        if (cancel) cancel->setVisible(shown);
    };
    switch (state) {
        case CRoundMatchLogic::gameState_NoJoin:
            join->setVisible(true);
            join->setTouchEnabled(false);
            join->setBright(false);
            showCancel(false);
            queue->setVisible(false);
            break;
        case CRoundMatchLogic::gameState_CanJoin:
            join->setVisible(true);
            join->setTouchEnabled(true);
            join->setBright(true);
            showCancel(false);
            queue->setVisible(false);
            break;
        case CRoundMatchLogic::gameState_SignedUp:
            join->setVisible(false);
            showCancel(true);
            queue->setVisible(false);
            break;
        case CRoundMatchLogic::gameState_Joined:
            join->setVisible(false);
            showCancel(true);
            queue->setVisible(true);
            break;
        default: break;
    }
}

void CWeekMatchControlLayer::RestartCountDown() {
    const CRoundMatchLogic::STMatchInfo& info = logic().matchInfo;
    const auto countdown =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(info.llStartTime & 0xFFFFFFFF)) - info.nServerTime;
    if (countdown > 0) StartCountDownTimer(countdown);
}

void CWeekMatchControlLayer::StartCountDownTimer(int seconds) {
    CGlobalTimer::Inst().StartCountDown(seconds);
    logic().setIsFirstEnter(false);
}

void CWeekMatchControlLayer::onCountDown(int seconds) {
    if (seconds <= 0) {
        CGlobalTimer::Inst().StopCountDownTimer();
    } else if (seconds == CRoundMatchLogic::kSoonSeconds) {
        logic().SetMatchState(CRoundMatchLogic::matchState_Soon);
        logic().SetGameState(CRoundMatchLogic::gameState_CanJoin);
    } else {
        UpdateCountDownTimerUI(seconds);
    }
}

void CWeekMatchControlLayer::UpdateCountDownTimerUI(int seconds) {
    auto* label = root_ ? root_->findByName<engine::AtlasText>("AtlasLabel_LeftTime") : nullptr;
    if (!label) return;
    // The atlas draws its separator glyph for '/'.
    label->setString(fmt::format("{:02d}/{:02d}/{:02d}", seconds / kSecondsPerHour,
                                 seconds % kSecondsPerHour / kSecondsPerMinute, seconds % kSecondsPerMinute));
}

void CWeekMatchControlLayer::OnJoinGameResult(std::int32_t reason) {
    if (reason == Varnesk::JoinGame_Ok) {
        logic().SetGameState(CRoundMatchLogic::gameState_Joined);
        return;
    }
    for (const ReasonText& entry : kJoinRefusals) {
        if (entry.reason == reason) {
            showMessage(logic().GetContentFromMap(entry.key));
            return;
        }
    }
}

void CWeekMatchControlLayer::OnCancelJoinResult(std::int32_t result) {
    if (result == Varnesk::CancelJoinGame_Ok) logic().SetGameState(CRoundMatchLogic::gameState_CanJoin);
}

// Panels ---------------------------------------------------------------------------------------------------------

void CWeekMatchControlLayer::LoadRankListUI() {
    if (!root_) return;
    rankList_ = CWeekMatchRankListUI::CreateControlLayer();
    if (!rankList_) return;
    root_->addChild(rankList_.get());
    root_->addChild(rankList_->GetConcreteLayoutRoot(), kRankListZOrder);
}

void CWeekMatchControlLayer::ShowAwardListUI() {
    engine::Widget* list = listPanel_.get();
    engine::Widget* awards = awardPanel_.get();
    if (!list || !awards) return;
    list->stopAllActions();
    list->setPosition(listStart_);
    awards->setVisible(true);
    if (engine::Widget* back = list->findByName("Image_AwardBk")) CPopupNodeAction::PlayPopupLayerAction(back, true, 1);

    const CRoundMatchLogic::STMatchInfo& info = logic().matchInfo;
    lobby_widgets::SetText(list->findByName("TextField_PhoneNum"), info.strContactPhone);
    lobby_widgets::SetText(list->findByName("TextField_Name"), info.strContactName);

    const auto& mine = logic().vecMyAwardInfo;
    if (mine.empty()) return;
    auto* view = list->findByName<engine::ListView>("ListView_AwardList");
    if (!view || !awardRow_) return;
    view->removeAllItems();
    for (const CRoundMatchLogic::STMatchMyAwardInfo& award : mine) {
        engine::Widget* row = awardRow_->clone();
        if (!row) continue;
        row->setVisible(true);
        const std::time_t when = award.nAwardTime;
        std::tm local{};
        localtime_r(&when, &local);
        lobby_widgets::SetText(row->findByName("Label_Time"), fmt::format("{:04d}/{:02d}/{:02d}", local.tm_year + 1900,
                                                                          local.tm_mon + 1, local.tm_mday));
        lobby_widgets::SetText(row->findByName("Label_NickName"), CGameAppLogic::GetMyNickName());
        if (auto* rank = row->findByName<engine::AtlasText>("AtlasLabel_Rank")) {
            const bool figure = award.nAwardRank >= kFirstFigureRank && award.nAwardRank <= kLastFigureRank;
            rank->setVisible(figure);
            if (figure) rank->setString(fmt::format("{}", award.nAwardRank));
        }
        if (engine::Widget* claim = row->findByName("Button_GetAward")) {
            claim->setUserValue(award.nAwardID);
            lobby_widgets::OnTap(claim,
                                 [this](engine::Widget* sender) { OnBtnGetAward(sender, engine::TouchPhase::Ended); });
            if (award.byGot & kClaimedBit) dim(claim);
        }
        view->pushBackItem(row);
    }
}

std::string CWeekMatchControlLayer::MatchPictureName(std::uint32_t serverId, const std::string& url) {
    if (url.find('/') == std::string::npos) return kDefaultPicture;
    return CDownLoader::GetLocalFileName(static_cast<int>(serverId), url);
}

bool CWeekMatchControlLayer::showMatchPicture(const std::string& path) {
    engine::Widget* info = root_ ? root_->findByName("Panel_MatchInfo") : nullptr;
    auto* scroll = info ? info->findByName<engine::ScrollView>("ScrollView_MatchInfo") : nullptr;
    auto* image = scroll ? scroll->findByName<engine::ImageView>("Image_MatchInfo") : nullptr;
    if (!image || path.empty() || !engine::Files::exists(path)) return false;
    if (!image->loadPicture(path)) return false;
    const engine::Size size = image->contentSize();
    scroll->setInnerContainerSize(size);
    // A picture narrower or shorter than the view stands centred across it and at its top.
    const engine::Size inner = scroll->innerContainerSize();
    image->setPosition({inner.width / 2, inner.height - size.height / 2});
    scroll->jumpToPercentVertical(0);
    return true;
}

void CWeekMatchControlLayer::LoadMatchInfoImage() {
    engine::Widget* info = root_ ? root_->findByName("Panel_MatchInfo") : nullptr;
    if (!info) return;
    info->setVisible(true);
    if (engine::Widget* back = info->findByName("Image_BK")) CPopupNodeAction::PlayPopupLayerAction(back, true, 1);
    if (!info->findByName("ScrollView_MatchInfo") || !info->findByName("Image_MatchInfo")) return;

    const std::string url = logic().matchInfo.strPictureURL;
    const std::string name = MatchPictureName(CGameAppLogic::GetSelectServerID(), url);
    if (name.empty()) {
        engine::logWarning("weekly match: the picture URL '{}' names no file of ours", url);
        return;
    }
    const std::string path = engine::Files::writableDirectory() + name;
    if (showMatchPicture(path)) return;
    if (name == kDefaultPicture) return;

    if (!downloader_) downloader_ = CDownLoader::create();
    holdOn(true);
    engine::Weak<CWeekMatchControlLayer> self(this);
    downloader_->DownLoadFileByURL(
        static_cast<int>(CGameAppLogic::GetSelectServerID()), url,
        [self, path](bool) {
            if (!self) return;
            self->holdOn(false);
            self->showMatchPicture(path);
        },
        false);
}
