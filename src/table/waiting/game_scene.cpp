/*
 * Runs the waiting table from loading its layout to handing over to the main game, the room or the
 * login. Set-up loads the layout, finds the countdown labels and adds the side panels; entry
 * registers the hub listeners and starts the personal countdown, and exit removes the listeners
 * again. In between, hub events drive the scene: a hand-up stops the personal countdown, a table
 * update with three ready players starts the public one, and a start event opens the main game.
 * The expired personal countdown, the Back key and the leave flag all go through LeaveForRoom.
 */
#include "table/waiting/game_scene.h"

#include <algorithm>

#include <fmt/format.h>

#include "activities/tasks/task.h"
#include "core/game_app.h"
#include "core/game_app_logic.h"
#include "core/popups/popup_box.h"
#include "core/support/text_format.h"
#include "engine/base/log.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/scene/scene.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/widget.h"
#include "hall/lobby/lobby_widgets.h"
#include "net/reply_bodies.h"
#include "platform/text_convert.h"
#include "protocol/game_records.h"
#include "table/model/game_data.h"
#include "table/model/table_vocabulary.h"
#include "table/players/table_user.h"

namespace {

// The names under which steps are scheduled. unschedule finds a step by its name, so both calls
// must use the same constant.
constexpr const char* kReadyStep = "delay_leave_table";
constexpr const char* kPublicStep = "timer_public";
constexpr const char* kBrokenGameStep = "enter_main_game";
constexpr const char* kLostConnectionStep = "exit_to_lobby";
constexpr std::size_t kTableSeats = 4;
constexpr std::size_t kReadyForPublicCountdown = 3;
constexpr int kSelf = 0;
constexpr float kPopupWidth = 0;  // the one-button box sizes itself
constexpr float kPopupHeight = 0;

CGameApp& app() {
    return *CGameApp::Inst();
}

// A label that has gone, or that is no AtlasText, is left alone, so callers need no check of their
// own.
void setAtlas(const engine::Weak<engine::Widget>& label, int value) {
    if (auto* atlas = dynamic_cast<engine::AtlasText*>(label.get())) atlas->setString(fmt::format("{}", value));
}

void popup(const std::string& text) {
    PopupLayer::CreatePopupLayerOneBtn(engine::Director::instance().runningScene(), app().GetClueTitle(), text,
                                       kPopupWidth, kPopupHeight);
}

}  // namespace

CGameScene* CGameScene::Create() {
    auto* scene = engine::make<CGameScene>();
    return scene->init() ? scene : nullptr;
}

CGameScene::~CGameScene() {
    m_tableUser = nullptr;
    m_layout = nullptr;
}

bool CGameScene::init() {
    if (!CBaseScene::init()) return false;
    setTurned(true);
    CGameData::GetInst()->setDiscntState(false);
    m_tableUser = engine::make<CTableUser>();
    // ListenUpdateTableUser leaves for the room while this flag is set, so one still set from
    // before would end the new wait at the first table update.
    app().setbLeaveTable(false);
    m_ready = false;
    // A missing sheet is logged and set-up goes on, whereas a missing layout or countdown label
    // makes init fail.
    for (const char* sheet : kSheets)
        if (!engine::Director::instance().spriteFrames().addSheet(sheet))
            engine::logError("table sheet '{}' is missing", sheet);
    // Has to come before the steps below, which all work on the m_layout it loads, and after
    // m_tableUser is made, because it calls InitUI on it.
    if (!ShowGameUI()) return false;
    if (!GetTimeCountDownWidget()) return false;
    ShowTaskUI();
    ShowDayRankList();
    InitMatchUI();
    ShowBulletinUI();
    return true;
}

void CGameScene::ShowTaskUI() {
    engine::Widget* layout = engine::LayoutLoader::load(CTask::kLayoutName);
    if (!layout) {
        engine::logError("waiting table: layout '{}' cannot be loaded", CTask::kLayoutName);
        return;
    }
    // The task layout becomes a child of the table layout, so m_layout must be loaded by now. If
    // the task layout itself is missing, the table goes on without it.
    m_layout->addChild(layout, CTask::kTableZOrder);
    CTask* tasks = CTask::GetInst();
    tasks->setuserState(CTask::UserState_AtTable);
    tasks->InitUI(layout);
    tasks->UpdateTaskUI();
    tasks->ListenTaskMsg();
}

void CGameScene::ShowDayRankList() {
    m_panels.ShowDayRankList(this, m_layout.get());
}

void CGameScene::InitMatchUI() {
    m_panels.InitMatchUI(m_layout.get());
}

void CGameScene::ShowBulletinUI() {
    m_panels.ShowBulletinUI(m_layout.get(), kBulletinZOrder, CTableSidePanels::kWaitingBulletinPosition);
}

void CGameScene::CallDayRankButton() {
    m_panels.CallDayRankButton();
}

void CGameScene::CallMatchRankButton() {
    m_panels.CallMatchRankButton();
}

void CGameScene::ListenMatchRankListInfo() {
    m_panels.ListenMatchRankListInfo();
}

bool CGameScene::ShowGameUI() {
    // Only the first call loads and wires the layout. A later one, such as after a successful
    // table login, just applies the start button and logo settings again, so the key listener is
    // not added twice.
    const bool first = !m_layout;
    if (first) {
        m_layout = engine::LayoutLoader::load(kLayoutName);
        if (!m_layout) {
            engine::logError("waiting table: layout '{}' cannot be loaded", kLayoutName);
            return false;
        }
        lobby_widgets::TurnIntoFrame(m_layout.get());
        engine::KeyboardListener* keys = engine::KeyboardListener::create();
        keys->onReleased = [this](engine::KeyCode key, engine::Event*) {
            if (key != engine::KeyCode::Back) return;
            // Drops the running countdown and any pending switch to the login or the main game, so
            // that none of them fires after the player has chosen to leave.
            unscheduleAll();
            LeaveForRoom();
        };
        engine::Director::instance().events().addListener(keys, m_layout.get());
        AddNode(LayerType_Main, m_layout.get());
        m_tableUser->InitUI(m_layout.get());
        m_tableUser->UpdateUI();
    }
    const ERoomMode mode = CGameAppLogic::Inst()->nRoomMode;
    // Only match rooms touch the start button here; elsewhere it stays as the layout defines it.
    if (mode == RoomMode_RoundMatch || mode == RoomMode_WeekMatch)
        if (engine::Widget* start = m_layout->findByName("Button_StartGame")) start->setVisible(false);
    if (auto* logo = m_layout->findByName<engine::ImageView>("Image_tableLogo")) {
        logo->loadPicture("tableLogo.png", engine::PictureSource::Frame);
        logo->setVisible(true);
    }
    return true;
}

bool CGameScene::GetTimeCountDownWidget() {
    m_readyLabel = m_layout->findByName("AtlasLabel_ready_daojishi_self");
    m_publicLabel = m_layout->findByName("AtlasLabel_jishiqi_num");
    if (!m_readyLabel || !m_publicLabel) {
        engine::logError("waiting table: layout '{}' lacks its countdown labels", kLayoutName);
        return false;
    }
    setAtlas(m_readyLabel, kReadyCountdown);
    setAtlas(m_publicLabel, 0);
    return true;
}

void CGameScene::onEnter() {
    CBaseScene::onEnter();
    ListenEvent();
    CTask::GetInst()->ListenTaskMsg();
    // Set again on each entry, together with the schedule below, so the count starts from 20 even
    // if the scene was entered before.
    m_readyValue = kReadyCountdown;
    schedule([this](float dt) { DelayLeaveTable(dt); }, kTick, kReadyStep);
}

void CGameScene::onEntryFinished() {
    CBaseScene::onEntryFinished();
    // Comes after onEnter has registered the hub listeners, so messages let through from here on
    // find their handlers in place.
    app().setMsgProcReady(true);
    m_panels.ListenMatchRankList();
}

void CGameScene::onExit() {
    CBaseScene::onExit();
    // The handlers hold a bare this, so a listener left behind could call into a scene that no
    // longer exists.
    for (std::uint64_t handle : m_listeners)
        app().RemoveListen(handle);
    m_listeners.clear();
    // Takes back the hold that ListenDisConnect puts up, whichever way the scene is left.
    app().ShowHoldOn(nullptr, false);
    app().setbGameAgain(false);
    m_panels.RemoveListen();
}

void CGameScene::ListenEvent() {
    CGameApp& game = app();
    // Wraps a member function as a hub listener and keeps the handle for onExit. An event
    // registered without this helper would not be removed there.
    auto listen = [this, &game](EEvent event, void (CGameScene::*handler)(engine::CustomEvent*)) {
        m_listeners.push_back(
            game.ListenEvent(event, [this, handler](engine::CustomEvent* e) { (this->*handler)(e); }));
    };
    listen(llEvt_Error, &CGameScene::ListenError);
    listen(llEvt_DisConnect, &CGameScene::ListenDisConnect);
    listen(llEvt_kickByUser, &CGameScene::ListenKickByUser);
    listen(llEvt_LoginTableRlt, &CGameScene::ListenLoginTableRlt);
    listen(llEvt_UpdateTableUser, &CGameScene::ListenUpdateTableUser);
    listen(llEvt_PlayerHandUp, &CGameScene::ListenPlayerHandUp);
    listen(llEvt_Gaming, &CGameScene::ListenGaming);
    listen(llEvt_OnConnectFromBroken, &CGameScene::ListenConnectFromBroken);
}

void CGameScene::LeaveForRoom() {
    app().QuitTable();
    app().EnterRoom();
}

void CGameScene::DelayLeaveTable(float) {
    --m_readyValue;
    setAtlas(m_readyLabel, m_readyValue);
    // From 20, the first twenty ticks show 19 down to 0; the twenty-first makes the value -1 and
    // leaves for the room. The label is then put back to 0, so the -1 does not stay on it. Once
    // m_ready is set, the player is not taken out.
    if (m_readyValue >= 0 || m_ready) return;
    setAtlas(m_readyLabel, 0);
    unschedule(kReadyStep);
    LeaveForRoom();
}

void CGameScene::StartTimerPublic(float) {
    --m_publicValue;
    setAtlas(m_publicLabel, m_publicValue);
    // From 20, the twentieth tick reaches 0 and stops the step. Unlike the personal countdown,
    // this one moves nobody; it only informs the players.
    if (m_publicValue > 0) return;
    setAtlas(m_publicLabel, 0);
    unschedule(kPublicStep);
}

void CGameScene::onEnterMainGainScene(float) {
    app().EnterMainGame();
}

void CGameScene::onExitToLobby(float) {
    app().Relogin();
    app().EnterLogin();
}

void CGameScene::ListenError(engine::CustomEvent* event) {
    // A connect error is no concern of the waiting table; only its text is kept.
    if (event && event->data()) m_lastError = static_cast<const char*>(event->data());
}

void CGameScene::ListenDisConnect(engine::CustomEvent*) {
    app().ShowHoldOn(nullptr, true);
    popup(app().GetClue("strConnectBeak"));
    scheduleOnce([this](float dt) { onExitToLobby(dt); }, kLostConnectionDelay, kLostConnectionStep);
}

void CGameScene::ListenKickByUser(engine::CustomEvent* event) {
    const auto* notice = event ? static_cast<const Varnesk::GC_KICK_BY_USER*>(event->data()) : nullptr;
    // A missing notice, or a nickname that cannot be converted from GBK, gives an empty name, and
    // the popup still appears.
    const std::string kicker =
        notice ? string_util::gbkToUtf8(notice->strNickName).value_or(std::string()) : std::string();
    // The cut comes after formatting, so the 254-byte limit covers the whole text including the
    // nickname.
    popup(support::cutUtf8(support::formatText(app().GetClue("strKickByUser"), kicker), kMaxKickTextBytes));
}

void CGameScene::ListenLoginTableRlt(engine::CustomEvent* event) {
    // A reply without a value reads as -1 and is treated like a failure; only an explicit 0
    // refreshes the table.
    if (event && event->valueOr<std::int32_t>(-1) == 0) ShowGameUI();
}

void CGameScene::ListenUpdateTableUser(engine::CustomEvent* event) {
    CGameApp& game = app();
    // Checked before the payload, so a pending leave is carried out even when the event brings no
    // table number.
    if (game.getbLeaveTable()) {
        LeaveForRoom();
        return;
    }
    if (!event || !event->data()) return;
    const int table = event->valueOr<std::uint8_t>(0);
    if (table != game.nTableID) return;
    if (m_tableUser) m_tableUser->UpdateUI();
    const CGameApp::STableInfo* info = game.GetTableInfo(static_cast<unsigned>(table));
    // The ready count is taken only on a full table of four user entries; with fewer, the public
    // countdown is not started.
    if (!info || info->vecUsers.size() != kTableSeats) return;
    const auto ready = static_cast<std::size_t>(
        std::count_if(info->vecUsers.begin(), info->vecUsers.end(),
                      [](const Varnesk::stGameUser* user) { return user->nStatus == Varnesk::UserStatus_Ready; }));
    // Only exactly three ready players start the countdown, and each such update sets it back to
    // 20. With two or four ready, a count already running goes on.
    if (ready != kReadyForPublicCountdown) return;
    m_publicValue = kPublicCountdown;
    schedule([this](float dt) { StartTimerPublic(dt); }, kTick, kPublicStep);
}

void CGameScene::ListenPlayerHandUp(engine::CustomEvent* event) {
    unschedule(kReadyStep);
    if (m_tableUser) m_tableUser->UpdateUI();
    // The event's value is compared with 0, the player's own seat. A missing value reads as -1 and
    // so never counts as the player's own hand-up.
    if (!event || event->valueOr<std::int8_t>(-1) != kSelf) return;
    m_ready = true;
    if (engine::Widget* label = m_readyLabel.get()) label->setVisible(false);
    if (engine::Widget* panel = m_layout->findByName("Panel_Jishiqi")) panel->setVisible(true);
}

void CGameScene::ListenGaming(engine::CustomEvent*) {
    app().EnterMainGame();
}

void CGameScene::ListenConnectFromBroken(engine::CustomEvent*) {
    // As a scheduled step this can still be cancelled: pressing Back within the 0.2 seconds calls
    // unscheduleAll and the main game is not opened.
    scheduleOnce([this](float dt) { onEnterMainGainScene(dt); }, kBrokenGameDelay, kBrokenGameStep);
}
