// The end of a hand and what the table offers afterwards: the result over the blurred table with its three
// buttons and the leave timer, the rebuild of a running hand after a reconnect, chat refusals and the popups of
// a lost connection, a second login and a kick.
#include <fmt/format.h>

#include "activities/tasks/task.h"
#include "activities/tasks/task_data.h"
#include "core/game_app.h"
#include "core/game_app_logic.h"
#include "core/popups/popup_box.h"
#include "core/sound/play_sound.h"
#include "core/support/text_format.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text_input.h"
#include "engine/ui/widget.h"
#include "hall/lobby/lobby_widgets.h"
#include "platform/text_convert.h"
#include "table/chat/chat_mod.h"
#include "table/model/game_data.h"
#include "table/players/table_user.h"
#include "table/render/blur_maker.h"
#include "table/render/render_hand.h"
#include "table/render/render_win_tiles.h"
#include "table/result/render_result.h"
#include "table/scene/main_game_scene.h"

namespace {

CGameApp& app() {
    return *CGameApp::Inst();
}

CGameData& data() {
    return *CGameData::GetInst();
}

constexpr int kResultZOrder = 5000;
// Above everything on the table; the result layout, a sibling of the table, covers it.
constexpr int kBulletinZOrder = 6000;
constexpr std::size_t kKickTextBytes = 254;
constexpr float kLostConnectionDelay = 1.0f;
// Refusal codes start at 1, so code 3 picks the third entry, strChatNotInput.
constexpr const char* kChatRefusals[] = {"strChatTooQuick", "strChatIllMsg", "strChatNotInput", "strChatPrestigeLess",
                                         "strChatForbid"};

// Indexed by seat as seen from the player: 0 is the own seat, then right, opposite and left.
// kInfoFrames follows the same order.
constexpr const char* kSeatWords[] = {"strSelf", "strRight", "strOpposite", "strLeft"};
constexpr const char* kInfoFrames[] = {"FrameInfo_Down", "FrameInfo_Right", "FrameInfo_Up", "FrameInfo_Left"};
constexpr int kInfoFrameTagBase = 2210;
constexpr float kInfoFrameSeconds = 3.0f;

// Seats are often held in a char; the cast gives the array lookups an unsigned index. The caller
// has to make sure the seat is not negative.
std::size_t at(int seat) {
    return static_cast<std::size_t>(seat);
}

}  // namespace

void CMainGameScene::ListenGameResultMsg() {
    const bool onlooker = app().getbVisitor();
    // A player stays at the table and gets the result and a timer for leaving. An onlooker skips
    // all this and goes back to the room further down.
    if (!onlooker) {
        HideSettingUI();
        engine::TextInput::blur();
        CTask* tasks = CTask::GetInst();
        // During the result the task box counts the player as being in the room; CallResultBack
        // sets it back to gaming.
        tasks->setuserState(CTask::UserState_InRoom);
        tasks->UpdateTaskUI();
        CTaskData::GetInst()->setgamingTaskId(0);
        if (tasks->GetUIIsVisible()) tasks->SetUIVisible(false);
        // Runs out unless something cancels it. CallReadyBack does so with unscheduleAll, while
        // CallResultBack leaves it running.
        scheduleOnce([this](float t) { LeaveTableOutTime(t); }, kResultLeaveTime, "leave_after_result");
    }
    if (m_tableUser) m_tableUser->SetUIVisible(false);
    data().ClearKongState();
    stopAllBlink();
    SetAllRoofVisible(true);
    if (m_renderHand) m_renderHand->RestoreHandCardSizeSelf();
    RemoveSpriteNow();
    // The countdown must end with the hand. A tick at 1 would note a discard and take the roof
    // away; with the counter at 0 as well, a tick could only write 0.
    unschedule("countdown");
    m_nCountdown = 0;
    if (auto* label = dynamic_cast<engine::AtlasText*>(find("AtlasLabel_jishiqi_num"))) label->setString("0");
    // An onlooker gets no result: the table is left and the room entered at once, in that order,
    // and no result is scheduled.
    if (onlooker) {
        app().QuitTable();
        app().EnterRoom();
        m_bResultShown = true;
        return;
    }
    scheduleOnce([this](float t) { DelayShowResult(t); }, kResultDelay, "show_result");
    // Set before the result is on screen, so CallReadyBack already lets the player leave during
    // the delay.
    m_bResultShown = true;
}

// Takes down the roofs that ListenGameResultMsg raised and starts the blur. ShowResult is not
// called directly then; it follows when the blur maker sends kShowResultEvent to the listener set
// up in CreatePBlurMaker.
void CMainGameScene::DelayShowResult(float /*unused*/) {
    m_panels.StopBulletin();
    SetAllRoofVisible(false);
    if (m_blur) {
        m_blur->MakeBlur();
    } else {
        // Without a blur maker the result comes at once, over the plain table.
        ShowResult();
    }
}

void CMainGameScene::CreatePBlurMaker() {
    CBlurMaker* blur = CBlurMaker::create(this);
    // m_blur then stays unset, and DelayShowResult shows the result without a blur.
    if (!blur) return;
    addChild(blur);
    m_blur = blur;
    auto* listener = engine::make<engine::CustomListener>(CBlurMaker::kShowResultEvent,
                                                          [this](engine::CustomEvent*) { ShowResult(); });
    // The listener is registered with this scene as its node, because its callback captures the
    // scene.
    engine::Director::instance().events().addListener(listener, this);
}

void CMainGameScene::ShowResult() {
    SetAllRoofVisible(false);
    app().setbGaming(false);
    // The layout is loaded and its buttons wired once, then kept; CallResultBack only hides it.
    // ListenGaming drops it, after which the next result loads it again.
    if (!m_resultLayout) {
        m_resultLayout = CRenderResult::LoadLayout();
        if (!m_resultLayout) {
            engine::logError("the result layout '{}' could not be loaded", kResultLayoutName);
            return;
        }
        addChild(m_resultLayout.get(), kResultZOrder);
        lobby_widgets::TurnIntoFrame(m_resultLayout.get());
        lobby_widgets::OnTap(m_resultLayout->findByName("Button_Result_Back"),
                             [this](engine::Widget*) { CallResultBack(); });
        lobby_widgets::OnTap(m_resultLayout->findByName("Button_huanzhuokaishi"),
                             [this](engine::Widget*) { CallChangeTable(); });
        lobby_widgets::OnTap(m_resultLayout->findByName("Button_zailaiyiju"),
                             [this](engine::Widget*) { CallPlayAgain(); });
    }
    // Needed for a kept layout, which CallResultBack may have left hidden.
    m_resultLayout->setVisible(true);
    m_renderResult = std::make_shared<CRenderResult>(m_resultLayout.get());
    // The names have to be in the renderer's map before RenderGameResult draws the result.
    for (const auto& [chair, name] : m_chairNames)
        m_renderResult->NicknameMap()[chair] = name;
    m_renderResult->RenderGameResult();

    std::vector<MjTiles> lists = data().vecResultTiles;
    // Without result tiles in the data, the own melds and hand are shown instead, with an empty
    // third list to keep the number of groups at three.
    if (lists.empty()) lists = {m_melds[0], m_hands[0], MjTiles{}};
    m_winTiles = std::make_shared<CRenderWinTiles>(m_resultLayout.get());
    if (engine::Widget* first = m_resultLayout->findByName("Image_frirstCardResult"))
        m_winTiles->setStartPos(first->position());
    m_winTiles->setbSmallSize(true);
    m_winTiles->RenderWinTiles(lists);

    // Only an own win with more points than the best so far replaces the record. With a best of
    // 24, another 24 changes nothing and 32 does. The test against kNoTileByte comes first,
    // because without a winner there is no chair to convert into a seat.
    if (data().byWinChair != kNoTileByte && S2CChair(data().byWinChair) == 0 && app().getpoint() > app().nBestPoint) {
        app().nBestPoint = app().getpoint();
        app().vecBestTiles = lists;
    }
}

// Goes back to the table as the hand left it: the result is hidden but kept, the players' frames
// return and the blur is lifted. This is the reverse of what ListenGameResultMsg and ShowResult
// did to them.
void CMainGameScene::CallResultBack() {
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
    CTask* tasks = CTask::GetInst();
    tasks->setuserState(CTask::UserState_Gaming);
    tasks->UpdateTaskUI();
    if (m_tableUser) m_tableUser->SetUIVisible(true);
    if (m_resultLayout) m_resultLayout->setVisible(false);
    SetAllRoofVisible(false);
    DisableBGBlur();
}

void CMainGameScene::CallChangeTable() {
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
    scheduleOnce([this](float t) { ChangeTable(t); }, kLeaveDelay, "change_table");
}

void CMainGameScene::CallPlayAgain() {
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
    // Gold equal to getnDifen() is enough for another hand: with 1000 required, 1000 plays on and
    // 999 shows the clue and returns to the room. The cast makes the comparison a signed one.
    if (static_cast<std::int64_t>(app().lobbyUser.llGold) < app().getnDifen()) {
        showClue("strBeanLess");
        app().QuitTable();
        app().EnterRoom();
        return;
    }
    scheduleOnce([this](float t) { HandUpAgain(t); }, kLeaveDelay, "hand_up_again");
}

void CMainGameScene::HideResultUI() {
    if (m_resultLayout)
        if (engine::Widget* panel = m_resultLayout->findByName("Panel_Jiesuan")) panel->setVisible(false);
    DisableBGBlur();
}

void CMainGameScene::DisableBGBlur() {
    if (m_blur) m_blur->DisableBlur();
}

void CMainGameScene::ListenGaming() {
    // Only an onlooker's result is thrown away when a hand starts; a player's layout is kept for
    // the next result.
    if (!app().getbVisitor()) return;
    if (m_resultLayout) {
        if (engine::Widget* panel = m_resultLayout->findByName("Panel_Jiesuan")) panel->setVisible(false);
        // Detached from the scene first, through the reference that reset() then gives up. The
        // other way round there would be nothing left to call.
        m_resultLayout->removeFromParent();
        m_resultLayout.reset();
    }
}

// Reconnect ------------------------------------------------------------------------------------------------------

void CMainGameScene::ListenReConnectMsg() {
    scheduleOnce([this](float t) { ShowReConnectUI(t); }, kReconnectDelay, "reconnect");
}

void CMainGameScene::ShowReConnectUI(float /*unused*/) {
    app().setbGaming(true);
    CPlaySound::PlayBgMusic(CPlaySound::MusicType_GamingBg);
    CGameData& d = data();
    // A touch begun before the connection broke must not carry over into the rebuilt hand.
    if (m_renderHand) m_renderHand->Touch()->ResetTouchState();
    ShowBet(d.nBet);
    ShowBanker(static_cast<char>(d.byBankerChair));
    if (auto* wall = dynamic_cast<engine::AtlasText*>(find("AtlasLabel_daoshu_num")))
        wall->setString(std::to_string(d.nWallCount));
    if (auto* countdown = dynamic_cast<engine::AtlasText*>(find("AtlasLabel_jishiqi_num")))
        countdown->setString(std::to_string(kCountdownStart));
    for (char seat = 0; seat < kSeatCount; ++seat) {
        // Runs before the draws, which take this seat's tiles from m_hands, m_melds and m_rivers.
        UpdateTiles(seat);
        _ShowHandTiles(seat, m_hands[at(seat)], m_melds[at(seat)], true);
        _ShowRiverTiles(seat, m_rivers[at(seat)]);
        _ShowCPKTiles(seat, m_melds[at(seat)]);
    }
    // A scene built for a running hand never deals.
    m_bDealingPending = false;
    m_nRefreshes = kSeatCount;
    ShowUserInfo();
    const auto own = static_cast<std::uint8_t>(app().nChairID);
    // Whether the own chair is among the ready ones decides two things: the ready state and
    // automatic discarding are restored, and the bao tile may be shown below.
    bool ownReady = false;
    for (std::uint8_t chair : d.vecTingChairs) {
        if (chair == own) {
            ownReady = true;
            d.setbReadyHand(true);
            d.setbAutoManage(true);
        }
        showTingIcon(S2CChair(chair));
    }
    if (!d.vecTingChairs.empty()) {
        // The bao tile is shown only to a player who is ready. An onlooker, or a player whose hand
        // is not ready, gets 0 in its place.
        if (app().getbVisitor() || !ownReady) {
            ShowBaoTile(0);
        } else {
            ShowBaoTile(d.byTingBaoTile);
        }
    }
    for (char seat = 0; seat < kSeatCount; ++seat)
        if (d.tilesInfo[at(seat)].vecHand.size() % 3 == 2) {
            BlinkColorTimer(seat);
            break;
        }
    CheckKongState();
}

// Chat and popups ------------------------------------------------------------------------------------------------

void CMainGameScene::ListenChat() {
    if (app().getbVisitor()) return;
    const int code = app().nChatFailCode;
    // Code 0 stands for a message that went through. Codes 1 to 5 name a refusal, and a code
    // outside that range shows nothing.
    if (code == 0) {
        if (m_chat) m_chat->ShowChatMsgFrame(app().strChatMsg);
        return;
    }
    if (code >= 1 && code <= static_cast<int>(std::size(kChatRefusals))) showClue(kChatRefusals[code - 1]);
}

// An error is handled as a lost connection, with the same clue and the same way back to the lobby.
void CMainGameScene::ListenError() {
    ListenDisConnect();
}

void CMainGameScene::ListenDisConnect() {
    app().ShowHoldOn(nullptr, true);
    showClue("strConnectBeak");
    // The clue stays readable for a second before the scene is left.
    scheduleOnce([this](float t) { onExitToLobby(t); }, kLostConnectionDelay, "exit_to_lobby");
}

// Ends the waiting display and only shows the clue; unlike ListenDisConnect, it schedules no
// return to the lobby.
void CMainGameScene::ListenAccLanded() {
    app().ShowHoldOn(nullptr, false);
    showClue("strAccLanded");
}

void CMainGameScene::ListenKickByUser(int /*userId*/, const std::string& gbkNickname) {
    std::string nickname;
    // A nickname that cannot be converted is left empty, so the popup still appears and shows no
    // half-converted text.
    if (string_util::char2utf8(gbkNickname, nickname) < 0) nickname.clear();
    // The cut is made after formatting, so the 254 bytes limit the whole sentence and not just the
    // nickname.
    const std::string text =
        support::cutUtf8(support::formatText(app().GetClue("strKickByUser"), nickname), kKickTextBytes);
    showPopup(text);
}

void CMainGameScene::CallReadyBack() {
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
    // A player may leave only once the hand is over; an onlooker may leave at any time. During a
    // hand the player gets a clue instead.
    if (app().getbVisitor() || m_bResultShown) {
        // Stops the leave timer and a result still waiting for its delay, so that neither fires
        // after the table has been left.
        unscheduleAll();
        app().QuitTable();
        app().EnterRoom();
        return;
    }
    showClue("strForbidLeave");
}

// Side panels ----------------------------------------------------------------------------------------------------

void CMainGameScene::ShowTaskUI() {
    if (!m_layout) return;
    engine::Widget* layout = engine::LayoutLoader::load(CTask::kLayoutName);
    if (!layout) {
        engine::logError("the task layout '{}' could not be loaded", CTask::kLayoutName);
        return;
    }
    // One step below the side bar, which InitSetingUI raises to kMainGameZOrder + 1.
    m_layout->addChild(layout, CTask::kMainGameZOrder);
    CTask* tasks = CTask::GetInst();
    tasks->setuserState(CTask::UserState_Gaming);
    // The box has to be given its layout before UpdateTaskUI can fill it.
    tasks->InitUI(layout);
    tasks->UpdateTaskUI();
    tasks->ListenTaskMsg();
}

void CMainGameScene::ShowDayRankList() {
    m_panels.ShowDayRankList(this, m_layout.get());
}

void CMainGameScene::InitMatchUI() {
    m_panels.InitMatchUI(m_layout.get());
}

void CMainGameScene::ShowBulletinUI() {
    m_panels.ShowBulletinUI(m_layout.get(), kBulletinZOrder, CTableSidePanels::kHandBulletinPosition,
                            CTableSidePanels::kHandBulletinScale);
}

void CMainGameScene::CallDayRankButton() {
    m_panels.CallDayRankButton();
}

void CMainGameScene::CallMatchRankButton() {
    m_panels.CallMatchRankButton();
}

void CMainGameScene::ListenMatchRankListInfo() {
    m_panels.ListenMatchRankListInfo();
}

// The seats' own info frames: the player frames show the same and are the ones the table uses.

std::string CMainGameScene::GetUserNameByChair(char seat) const {
    // Gives the word for the seat, such as the one for "right", and not a nickname. A value that
    // is no seat gives an empty string.
    if (!IsSeat(seat)) return {};
    return app().GetClue(kSeatWords[at(seat)]);
}

void CMainGameScene::InitUserFrameInfo() {
    for (int seat = 0; seat < kSeatCount; ++seat)
        if (engine::Widget* frame = find(kInfoFrames[at(seat)])) {
            frame->setVisible(false);
            // The four frames get tags 2210 to 2213, in seat order.
            frame->setTag(kInfoFrameTagBase + seat);
        }
}

void CMainGameScene::CallHeadSelect(char seat) {
    SetUserFrameInfoVisible(seat);
}

void CMainGameScene::SetUserFrameInfoVisible(char seat) {
    if (!IsSeat(seat)) return;
    engine::Widget* frame = find(kInfoFrames[at(seat)]);
    if (!frame) return;
    frame->setVisible(true);
    // The frame may be gone before the three seconds are over, so the timer holds it weakly and
    // checks first. The seat is part of the timer's name, so frames opened one after another each
    // have their own timer.
    engine::Weak<engine::Widget> weak(frame);
    scheduleOnce(
        [weak](float) {
            if (weak) weak->setVisible(false);
        },
        kInfoFrameSeconds, fmt::format("info_frame_{}", static_cast<int>(seat)));
}
