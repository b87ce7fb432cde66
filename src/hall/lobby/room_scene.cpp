/*
 * Runs a scrolling grid of tables that is drawn with a fixed set of cloned desk panels, refilled
 * from the application object's table data. init builds the layout first and hangs the side panels
 * on it; onEnter registers the listeners and restores the scroll position, and onExit undoes the
 * one and saves the other. Scrolling and room updates pass through TablesInView to
 * ShowTableInRoomUI, which stamps the table number on a panel. That number later leads from a
 * table to its panel and from a tapped seat to its table. A visible panel counts as in use, a
 * hidden one as free.
 */
#include "hall/lobby/room_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "activities/match/week_match_control_layer.h"
#include "activities/ranking/day_rank_list_ui.h"
#include "activities/ranking/day_ranking_logic.h"
#include "activities/tasks/task.h"
#include "core/effects/ui_action_effect.h"
#include "core/game_app.h"
#include "core/game_app_logic.h"
#include "core/msg_register.h"
#include "core/popups/popup_box.h"
#include "core/popups/waitting_layer.h"
#include "core/settings_panel/set_mod.h"
#include "core/sound/play_sound.h"
#include "engine/base/log.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "hall/bulletin/bulletin_ui.h"
#include "hall/living/base_living_ui.h"
#include "hall/lobby/lobby_scene.h"
#include "hall/lobby/lobby_widgets.h"
#include "hall/title/user_title.h"
#include "platform/text_convert.h"

namespace {

// Pairs a refusal with the key under which GetClue finds its message.
struct ResultClue {
    EEnterTableResult result;
    std::string_view clue;
};
// Searched from the top by OnEnterTableResult. The two granting results are handled before the
// search and have no entry here; a result that is missing from the table brings no popup.
constexpr ResultClue kEnterTableRefusals[] = {
    {EnterTable_Wait, "strEnterTable_Wait"},
    {EnterTable_WaitMore, "strEnterTable_Wait"},
    {EnterTable_GameNotBegan, "strGameNotBegan"},
    {EnterTable_BeanLess, "strBeanLess"},
    {EnterTable_WrongPasswd, "strEnterTable_WrongPasswd"},
    {EnterTable_ForbidMinWin, "strEnterTable_ForbidMinWin"},
    {EnterTable_ForbidMaxDisc, "strEnterTable_ForbidMaxDisc"},
    {EnterTable_ForbidMaxDelay, "strEnterTable_ForbidMaxDelay"},
    {EnterTable_ForbidMinScore, "strEnterTable_ForbidMinScore"},
    {EnterTable_IPEqual, "strIPEqual"},
    {EnterTable_GameFix, "strEnterTable_GameFix"},
    {EnterTable_GainOver, "strEnterTable_GainOver"},
    {EnterTable_GuestForbid, "strGuestForbidEnter"},
    {EnterTable_Gaming, "strEnterTable_Gaming"},
    {EnterTable_WatchNumLimit, "strEnterTable_WatchNumLimit"},
    {EnterTable_ScoreLimit, "strEnterTable_ScoreLimit"},
};

// Users who left the table or only look on are drawn on no seat.
constexpr std::uint32_t kStatusLeftTable = 2;
constexpr std::uint32_t kStatusLookingOn = 6;
constexpr const char* kDayRankingButton = "Button_DayRanking";
// Stands for "none" in both the chair and the table number that the application returns for a
// user.
constexpr std::uint8_t kNoSeat = 255;

constexpr std::string_view kBlankName = "     ";
// Seconds between the lost-connection popup and the switch to the login, which leaves the message
// time to be read.
constexpr float kLostConnectionDelay = 1.0f;
constexpr std::string_view kLostConnectionKey = "lost_connection";
// ShowRoomUI hides these four pictures when a server is selected, and gives up on the layout if
// one of them is missing.
constexpr const char* kRoomKindImages[] = {"Image_chujifangjian1", "Image_zhongjifangjian1", "Image_gaojifangjian1_3",
                                           "Image_xinshoufangjian1"};

CGameApp& app() {
    return *CGameApp::Inst();
}

void showHoldOn(bool show) {
    CHoldOnLayer::GetInst().ShowHoldLayer(nullptr, show);
}

// Seats count from 0 in the code but from 1 in the layout's names: kind "Image_Seat" with seat 0
// looks up "Image_Seat1". Callers must expect null for a widget the layout lacks.
engine::Widget* seatWidget(engine::Widget* panel, const char* kind, int seat) {
    return panel->findByName(fmt::format("{}{}", kind, seat + 1));
}

}  // namespace

// The grid -------------------------------------------------------------------------------------------------------

namespace room_grid {

// Rounds up, so a partly filled last row counts in full: 7 tables give (7 + 2) / 3 = 3 rows.
int Rows(int tables) {
    return tables <= 0 ? 0 : (tables + kColumns - 1) / kColumns;
}

// There is one gap fewer than there are rows. For 7 tables of height 100 this is 135 * 3 - 35 =
// 370.
float ScrollHeight(int tables, float deskHeight) {
    return (deskHeight + kGap) * static_cast<float>(Rows(tables)) - kGap;
}

// The y axis points up while the rows are counted from the top. With desks of 200 x 100 and an
// inner height of 370, table 4 is in column 1, row 1, at x = 235 and y = 270 - 135 = 135; row 2
// then ends exactly at y = 0.
engine::Vec2 TablePosition(int table, engine::Size desk, float innerHeight) {
    const int column = table % kColumns;
    const int row = table / kColumns;
    return {(desk.width + kGap) * static_cast<float>(column),
            (innerHeight - desk.height) - (desk.height + kGap) * static_cast<float>(row)};
}

// The result never spans more than kPoolSize tables, which lets the pool cover it in full.
// Example: 60 tables of height 100 make 20 rows and an inner height of 2665; with a view of 400
// and innerY = -1995, the view's top edge is 270 below the content's top. That makes row 2 the
// first visible one, so rows 1 to 6 are chosen, which are tables 3 to 20.
Range TablesInView(float innerY, engine::Size desk, float viewHeight, float innerHeight, int tables) {
    Range range;
    const int rows = Rows(tables);
    // The default range has last below first, so a loop over it does not run.
    if (rows == 0) return range;
    // The gap keeps the step above zero even for an empty desk size, so the division below is
    // defined.
    const float step = desk.height + kGap;
    // How far below the content's top the view's top edge stands.
    const float below = std::max(0.0f, innerHeight - viewHeight + innerY);
    // The clamp keeps a position past the content's end from naming a row that does not exist.
    const int firstVisible = std::clamp(static_cast<int>(std::floor(below / step)), 0, rows - 1);
    constexpr int kPoolRows = kPoolSize / kColumns;
    // One row above the view kept ready, the rest below it; near the end, the window slides back.
    int firstRow = std::max(0, firstVisible - 1);
    // At the bottom of the 20-row example the first visible row is 16, and the limit 20 - 6 = 14
    // gives rows 14 to 19. With fewer than six rows the limit is negative and the outer max brings
    // it back to 0.
    firstRow = std::max(0, std::min(firstRow, rows - kPoolRows));
    const int lastRow = std::min(rows - 1, firstRow + kPoolRows - 1);
    range.first = firstRow * kColumns;
    // The last row may be incomplete: with 20 tables it would end at index 20, and the cap makes
    // that 19.
    range.last = std::min(tables - 1, (lastRow + 1) * kColumns - 1);
    return range;
}

}  // namespace room_grid

// The scene ------------------------------------------------------------------------------------------------------

CRoomScene* CRoomScene::Create() {
    // Null means that the base scene or the room layout could not be set up; the caller has to
    // check for it.
    auto* scene = engine::make<CRoomScene>();
    return scene->init() ? scene : nullptr;
}

CRoomScene::~CRoomScene() {
    // The callback captures this scene, so it must not stay registered after the scene is gone.
    // onExit sets the handle to 0, which keeps it from being removed twice.
    if (roomTypeListener_ != 0) CMsgRegister::GetInst()->RemoveListen(roomTypeListener_);
    dayRank_.reset();
    weekMatch_.reset();
    pool_.clear();
    layout_.reset();
    title_.reset();
}

bool CRoomScene::init() {
    if (!CBaseScene::init()) return false;
    setTurned(true);
    // The sheet has to be there before the tables are drawn, since their empty-seat and table
    // pictures are loaded as sprite frames.
    engine::Director::instance().spriteFrames().addSheet(kRoomSheet);
    // Everything after this hangs its widgets on layout_, so a room without its layout stops here.
    if (!ShowRoomUI()) return false;
    ShowSettingUI();
    // Covers a mode that is known already. When the match information arrives later, the listener
    // from ListenRoomType does the same work.
    if (CGameAppLogic::Inst()->nRoomMode == RoomMode_WeekMatch) {
        ShowWeekMatchUI();
        ListenQuitToLobby();
    }
    ShowTaskUI();
    ShowBaseLivingUI();
    ShowDayRankList();
    ShowBulletinUI();
    return true;
}

// Measures the hidden pattern desk, which stays in the scroll view. The clones are given other
// names, so this lookup keeps finding the pattern.
engine::Size CRoomScene::DeskSize() const {
    engine::ScrollView* scroll = tableScroll_.get();
    engine::Widget* desk = scroll ? scroll->findByName("Panel_Desk") : nullptr;
    return desk ? desk->contentSize() : engine::Size{};
}

float CRoomScene::ComputeTableScrollHeight(float deskHeight) {
    // The count is cut to 16 bits here just as in the drawing and scrolling code, so that the
    // height and the table range agree.
    return room_grid::ScrollHeight(static_cast<std::uint16_t>(app().GetTableNumInGame()), deskHeight);
}

// The first call builds the layout and the pool. A later call keeps both, binds a new title bar,
// scrolls to the top and refills the panels. False means that the layout could not be loaded,
// lacks a required widget or could not be cloned.
bool CRoomScene::ShowRoomUI() {
    const bool shownBefore = static_cast<bool>(layout_);
    if (!layout_) {
        layout_ = engine::LayoutLoader::load(kLayoutName);
        if (!layout_) return false;
        lobby_widgets::TurnIntoFrame(layout_.get());
        engine::KeyboardListener* keys = engine::KeyboardListener::create();
        keys->onReleased = [this](engine::KeyCode key, engine::Event*) {
            if (key == engine::KeyCode::Back) LeaveToLobby();
        };
        engine::Director::instance().events().addListener(keys, layout_.get());
    }

    title_ = std::make_shared<CUserTitle>();
    title_->SetMode(CUserTitle::Mode_Room);
    title_->InitUI(layout_.get());
    title_->SetBtnTaskVisible(true);

    if (const Varnesk::GameTotalInfo* server = app().GetSelectServ()) {
        for (const char* name : kRoomKindImages) {
            engine::Widget* image = layout_->findByName(name);
            if (!image) {
                engine::logError("room layout '{}' lacks '{}'", kLayoutName, name);
                return false;
            }
            image->setVisible(false);
        }
        for (const Varnesk::RoomInfo& room : server->vecRooms) {
            if (room.byRoomID != app().nSelRoomID) continue;
            // The room name arrives in GBK while the widgets are given UTF-8; a name that cannot
            // be converted is shown as empty.
            lobby_widgets::SetText(layout_->findByName("RoomName"),
                                   string_util::gbkToUtf8(room.strRoomName).value_or(std::string()));
        }
    }

    auto* scroll = layout_->findByName<engine::ScrollView>("ScrollView_Hall");
    engine::Widget* desk = scroll ? scroll->findByName("Panel_Desk") : nullptr;
    engine::Widget* quick = layout_->findByName("Button_ShortcutToGame");
    if (!desk || !quick) {
        engine::logError("room layout '{}' lacks its table view, table or quick-seat button", kLayoutName);
        return false;
    }
    tableScroll_ = scroll;
    scroll->setInnerContainerPosition({0, 0});
    // This desk remains a pattern for cloning and measuring; the tables on screen are its clones.
    desk->setVisible(false);
    if (shownBefore) {
        // The content's top meets the view's top at view height minus inner height, for example
        // 400 - 2665 = -2265; y = 0 would show the bottom rows.
        scroll->setInnerContainerPosition({0, scroll->contentSize().height - inner_.height});
        ShowTableByScrollPosInRoomUI();
    } else {
        inner_ = {scroll->innerContainerSize().width, ComputeTableScrollHeight(desk->contentSize().height)};
        scroll->setInnerContainerSize(inner_);
        // Read back so that table positions and scroll limits follow the size the scroll view
        // really holds, whatever was asked for.
        inner_ = scroll->innerContainerSize();
        scroll->addEventListener([this](engine::ScrollView*, engine::ScrollEvent event) {
            if (event == engine::ScrollEvent::Scrolling) OnScrollRoomUI();
        });
        lobby_widgets::OnTap(quick, [this](engine::Widget* button) { OnQuickSeat(button); });
        // Measured on the pattern before a head picture can replace the empty seat. It stays 0 if
        // the layout has no such seat, and heads are then left unscaled.
        if (auto* seat = desk->findByName("Image_Seat1")) seatSide_ = seat->contentSize().width;
        for (int i = 1; i <= room_grid::kPoolSize; ++i) {
            engine::Widget* panel = desk->clone();
            if (!panel) return false;
            panel->setName(fmt::format("table_{}", i));
            panel->setTag(desk->tag());
            scroll->innerContainer()->addChild(panel, desk->localZOrder());
            // The pool holds its own reference to each panel besides the scroll view's, and its
            // order decides which free panel is taken first.
            pool_.emplace_back(panel);
        }
        // Two rows to begin with; onEnter refills the pool for the real scroll position. In a room
        // with fewer tables the surplus calls return without drawing.
        constexpr unsigned kFirstShown = 6;
        for (unsigned table = 0; table < kFirstShown; ++table)
            ShowTableInRoomUI(table, nullptr);
        AddNode(LayerType_Main, layout_.get());
    }
    layout_->setVisible(true);
    // Remembers the top of the list, which is where the first onEnter will scroll to.
    savedInner_ = {scroll->innerContainerPosition().x, scroll->contentSize().height - inner_.height};

    if (app().getShortcutLobby2Game()) {
        // Cleared before the request so that it is made once and not again by the next room.
        app().setShortcutLobby2Game(false);
        app().ShortcutGameInRoom();
    }
    return true;
}

void CRoomScene::ShowSettingUI() {
    engine::Widget* setting = engine::LayoutLoader::load(kSettingLayoutName);
    if (!setting || !layout_) return;
    layout_->addChild(setting, kSettingZOrder);
    CSetMod::GetInst().InitUI(setting);
}

void CRoomScene::ShowBaseLivingUI() {
    // The allowance panel waits hidden above everything else.
    if (CBaseLivingUI* living = CBaseLivingUI::CreateControlLayer()) {
        layout_->addChild(living);
        layout_->addChild(living->GetConcreteLayoutRoot(), CBaseLivingUI::kLayoutZOrder);
    }
}

void CRoomScene::ShowBulletinUI() {
    // The bulletin strip runs below the title bar.
    CBulletinUI::AttachTo(layout_.get(), kBulletinZOrder, kBulletinPosition, kBulletinScale);
}

void CRoomScene::ShowTaskUI() {
    engine::Widget* tasks = engine::LayoutLoader::load(CTask::kLayoutName);
    if (!tasks || !layout_) return;
    layout_->addChild(tasks, CTask::kRoomZOrder);
    CTask* panel = CTask::GetInst();
    // The task object is fetched through GetInst and not made here, so it is told which scene it
    // is in before it takes over this room's widgets.
    panel->setuserState(CTask::UserState_InRoom);
    panel->InitUI(tasks);
    panel->UpdateTaskUI();
}

void CRoomScene::ShowDayRankList() {
    engine::Widget* button = layout_ ? layout_->findByName("Button_DayRanking") : nullptr;
    // The member also serves as the "already built" mark, so a repeated call adds no second list.
    if (!layout_ || dayRank_) return;
    dayRank_ = CDayRankListUI::create();
    if (!dayRank_) return;
    addChild(dayRank_.get());
    engine::Widget* root = dayRank_->GetRoot();
    root->setVisible(false);
    // The list object belongs to the scene, but its visible root goes into the layout and so
    // shares the turned coordinates. The weekly-match panel is split in the same way.
    layout_->addChild(root, kDayRankZOrder);
    if (!button) return;
    const ERoomMode mode = CGameAppLogic::Inst()->nRoomMode;
    button->setVisible(mode != RoomMode_RoundMatch && mode != RoomMode_WeekMatch);
    // A weak reference, because the button's callback must not keep the panel alive or use it
    // after it is gone.
    engine::Weak<engine::Widget> panel(root);
    lobby_widgets::OnTap(button, [panel](engine::Widget*) {
        CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
        CDayRankingLogic::Inst()->SendGetRankingReq();
        if (panel) panel->setVisible(true);
    });
}

void CRoomScene::ShowWeekMatchUI() {
    // A match information that comes again must not stack a second panel on the room.
    if (!layout_ || weekMatch_) return;
    weekMatch_ = CWeekMatchControlLayer::CreateControlLayer(layout_.get());
    if (!weekMatch_) return;
    addChild(weekMatch_.get());
    layout_->addChild(weekMatch_->GetConcreteLayoutRoot(), kWeekMatchZOrder);
}

void CRoomScene::ListenQuitToLobby() {
    engine::EventDispatcher& events = engine::Director::instance().events();
    // This runs at set-up and again with each weekly-match information; removing first leaves a
    // single listener, so one event does not leave the room twice.
    events.removeCustomListeners(kEvtQuitRoomToLobby);
    // The dispatcher keeps the listener beyond this scene, which the next room's set-up replaces.
    engine::Weak<CRoomScene> self(this);
    events.addCustomListener(kEvtQuitRoomToLobby, [self](engine::CustomEvent*) {
        if (CRoomScene* room = self.get()) room->onExitToLobby(0);
    });
}

void CRoomScene::ListenRoomType() {
    // A handle other than 0 means that the listener is in place, so a second call does not
    // register it again.
    if (roomTypeListener_ != 0) return;
    roomTypeListener_ = CMsgRegister::GetInst()->ListenEvent(EvtMatchInfo, [this](engine::CustomEvent*) {
        // The mode is tested when the event arrives, not when the listener is registered, because
        // it may become known only with the match information.
        if (CGameAppLogic::Inst()->nRoomMode != RoomMode_WeekMatch) return;
        ShowWeekMatchUI();
        ListenQuitToLobby();
        if (engine::Widget* button = layout_ ? layout_->findByName(kDayRankingButton) : nullptr)
            button->setVisible(false);
    });
}

// Works in two passes: every seat is first put back to empty, then the table's users are drawn
// over that. Without the first pass a reused panel would keep the heads, names and marks of the
// table it showed before. If no panel is free or the table number is out of range, nothing
// changes.
void CRoomScene::ShowTableInRoomUI(unsigned table, engine::Widget* panel) {
    if (!panel) {
        for (const engine::Ref<engine::Widget>& candidate : pool_) {
            if (!candidate->isVisible()) {
                panel = candidate.get();
                break;
            }
        }
        if (!panel) return;
    }
    if (table >= static_cast<std::uint16_t>(app().GetTableNumInGame())) return;

    panel->setPosition(room_grid::TablePosition(static_cast<int>(table), panel->contentSize(), inner_.height));
    panel->setVisible(true);
    // PanelOfTable and OnSeat read the table number back from here, and OnSeat reads the seat
    // number from the seat picture.
    panel->setUserValue(table);

    for (int seat = 0; seat < kSeats; ++seat) {
        if (auto* image = dynamic_cast<engine::ImageView*>(seatWidget(panel, "Image_Seat", seat))) {
            image->loadPicture(kEmptySeat, engine::PictureSource::Frame);
            // Undoes the scale that an earlier head picture may have left.
            image->setScale(1);
            image->setUserValue(seat);
            lobby_widgets::OnTap(image, [this](engine::Widget* sender) { OnSeat(sender); });
        }
        lobby_widgets::SetText(seatWidget(panel, "TextField_PlayerName", seat), kBlankName);
        if (engine::Widget* ok = seatWidget(panel, "Image_Ok", seat)) ok->setVisible(false);
    }
    engine::Widget* beginning = panel->findByName("Image_Begining");
    if (beginning) beginning->setVisible(false);
    // Players see tables counted from 1, so table 0 carries the number 1.
    if (auto* number = panel->findByName<engine::AtlasText>("AtlasLabel_DeskNum"))
        number->setString(fmt::format("{}", table + 1));

    auto* condition = panel->findByName<engine::Panel>("Panel_DeskCondition");
    const CGameApp::STableInfo* info = app().GetTableInfo(table);
    // A table without information is drawn as an empty one.
    if (!info) {
        if (condition) condition->setBackgroundPicture(kEmptyTable, engine::PictureSource::Frame);
        return;
    }
    // One playing user is enough to mark the whole table as begun.
    const bool playing = std::any_of(info->vecUsers.begin(), info->vecUsers.end(), [](const Varnesk::stGameUser* user) {
        return user->nStatus == Varnesk::UserStatus_Playing;
    });
    if (beginning && playing) beginning->setVisible(true);
    if (condition)
        condition->setBackgroundPicture(info->vecUsers.empty() ? kEmptyTable : kOccupiedTable,
                                        engine::PictureSource::Frame);
    for (const Varnesk::stGameUser* user : info->vecUsers) {
        // The chair number becomes part of a widget name, so a number beyond the four seats, such
        // as 255 for none, is passed over.
        if (user->byChairID >= kSeats || user->nStatus == kStatusLeftTable || user->nStatus == kStatusLookingOn)
            continue;
        const int seat = user->byChairID;
        if (user->nStatus == Varnesk::UserStatus_Ready)
            if (engine::Widget* ok = seatWidget(panel, "Image_Ok", seat)) ok->setVisible(true);
        if (auto* image = dynamic_cast<engine::ImageView*>(seatWidget(panel, "Image_Seat", seat))) {
            image->loadPicture(GetHeadIcon(user->wHeadID));
            // Head pictures are larger than the empty seat: fit them to its place.
            const float side = image->contentSize().width;
            // An empty seat 60 wide and a head 120 wide give a scale of 0.5. The test avoids a
            // division by zero and a scale of 0 that would hide the head.
            if (side > 0 && seatSide_ > 0) image->setScale(seatSide_ / side);
        }
        lobby_widgets::SetText(seatWidget(panel, "TextField_PlayerName", seat), user->strNickName);
    }
}

void CRoomScene::ShowTableByScrollPosInRoomUI() {
    engine::ScrollView* scroll = tableScroll_.get();
    if (!scroll) return;
    // Hiding frees all the panels at once. The range is no larger than the pool, so each table in
    // it finds a free one.
    for (const engine::Ref<engine::Widget>& panel : pool_)
        panel->setVisible(false);
    const room_grid::Range range =
        room_grid::TablesInView(scroll->innerContainerPosition().y, DeskSize(), scroll->contentSize().height,
                                inner_.height, static_cast<std::uint16_t>(app().GetTableNumInGame()));
    for (int table = range.first; table <= range.last; ++table)
        ShowTableInRoomUI(static_cast<unsigned>(table), nullptr);
}

void CRoomScene::UpdateRoomUI() {
    ShowTableByScrollPosInRoomUI();
}

void CRoomScene::OnScrollRoomUI() {
    engine::ScrollView* scroll = tableScroll_.get();
    if (!scroll) return;
    const engine::Vec2 at = scroll->innerContainerPosition();
    // The flag is needed for the first event, when lastInner_ does not hold a position from
    // scrolling yet.
    if (haveLastInner_ && at == lastInner_) return;
    lastInner_ = at;
    haveLastInner_ = true;
    // Refill only when the tables now in view are not all among the ones the pool holds.
    const room_grid::Range wanted =
        room_grid::TablesInView(at.y, DeskSize(), scroll->contentSize().height, inner_.height,
                                static_cast<std::uint16_t>(app().GetTableNumInGame()));
    // With no panel visible these start values stay, and as no wanted range begins at 2^30 a
    // refill follows.
    int shownFirst = 1 << 30;
    int shownLast = -1;
    for (const engine::Ref<engine::Widget>& panel : pool_) {
        if (!panel->isVisible()) continue;
        shownFirst = std::min(shownFirst, static_cast<int>(panel->userValue()));
        shownLast = std::max(shownLast, static_cast<int>(panel->userValue()));
    }
    // A refill shows an unbroken run of tables, so comparing both ends is enough. Most small
    // movements stop here: with a step of 135, offsets from 270 to 404 want the same rows, and 405
    // moves the range on by one row.
    if (shownFirst == wanted.first && shownLast == wanted.last) return;
    ShowTableByScrollPosInRoomUI();
}

engine::Widget* CRoomScene::PanelOfTable(unsigned table) const {
    for (const engine::Ref<engine::Widget>& panel : pool_)
        if (panel->isVisible() && panel->userValue() == table) return panel.get();
    return nullptr;
}

// Changes the marks of one table without redrawing it. A table that has no panel at the moment
// needs nothing, since it is drawn from the current user list when it scrolls into view.
void CRoomScene::UpdateUserState(int userId, std::uint32_t status) {
    const std::uint8_t chair = app().GetUserChairByID(userId);
    const std::uint8_t table = app().GetUserTableByID(userId);
    if (chair == kNoSeat || table == kNoSeat || chair >= kSeats) return;
    const CGameApp::STableInfo* info = app().GetTableInfo(table);
    if (!info) return;
    // The user must also be in the table's own list, so that a chair and table number alone do not
    // change a panel.
    const bool listed = std::any_of(info->vecUsers.begin(), info->vecUsers.end(),
                                    [userId](const auto* user) { return static_cast<int>(user->nUserID) == userId; });
    engine::Widget* panel = PanelOfTable(table);
    if (!listed || !panel) return;
    engine::Widget* ok = seatWidget(panel, "Image_Ok", chair);
    engine::Widget* beginning = panel->findByName("Image_Begining");
    if (ok) ok->setVisible(status == Varnesk::UserStatus_Ready);
    if (beginning) beginning->setVisible(status == Varnesk::UserStatus_Playing || status == Varnesk::UserStatus_InGame);
}

void CRoomScene::OnSeat(engine::Widget* seat) {
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
    // The seat sits in its table's condition panel or straight in the table's panel.
    engine::Widget* panel = nullptr;
    // Climbing until a pool panel is met works for both nestings and ends at the root if there is
    // none.
    for (engine::Node* node = seat->parent(); node != nullptr; node = node->parent()) {
        auto* widget = dynamic_cast<engine::Widget*>(node);
        if (widget && std::find_if(pool_.begin(), pool_.end(),
                                   [widget](const auto& entry) { return entry.get() == widget; }) != pool_.end()) {
            panel = widget;
            break;
        }
    }
    if (!panel) return;
    // Stays up until the answer arrives and OnEnterTableResult takes it away.
    showHoldOn(true);
    app().LoginTable(static_cast<unsigned>(panel->userValue()), static_cast<unsigned>(seat->userValue()));
}

void CRoomScene::OnQuickSeat(engine::Widget* button) {
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
    CUIActionEffect::PlayPressBtnAction(button, false);
    showHoldOn(true);
    app().ShortcutGameInRoom();
}

// A granted seat puts the waiting layer back up for the change to the game, while a refusal leaves
// it down so that the popup can be read. An onlooker also sets bBrokenGame, and does so before
// EnterGame runs.
void CRoomScene::OnEnterTableResult(int result) {
    showHoldOn(false);
    if (result == EnterTable_Ok || result == EnterTable_Onlooker) {
        showHoldOn(true);
        if (result == EnterTable_Onlooker) app().bBrokenGame = true;
        app().EnterGame();
        return;
    }
    for (const ResultClue& entry : kEnterTableRefusals) {
        if (entry.result != result) continue;
        // The popup box is shared, so its direction is set before each use to suit the turned
        // room.
        CPopupBox::GetInst().eDirection = CPopupBox::Direction_Hor;
        CPopupBox::GetInst().ShowPopupBox(layout_.get(), app().GetClue(std::string(entry.clue)), nullptr);
        return;
    }
}

// Leaves the room but keeps the login, unlike onExitToLobby, which logs in afresh.
void CRoomScene::LeaveToLobby() {
    app().QuitRoom();
    app().EnterLobby();
}

// Called from each onEnter. The handles gathered in listeners_ must be given back in onExit,
// because these callbacks capture the scene and a second entry would otherwise double them.
void CRoomScene::ListenEvent() {
    if (title_) title_->ListenEvent();
    ListenRoomType();
    CGameApp& game = app();
    listeners_.push_back(game.ListenEvent(llEvt_DisConnect, [this](engine::CustomEvent*) {
        showHoldOn(true);
        CPopupBox::GetInst().eDirection = CPopupBox::Direction_Hor;
        CPopupBox::GetInst().ShowPopupBox(layout_.get(), app().GetClue("strConnectBeak"), nullptr);
        // The waiting layer stays up during the delay, and then the player is taken to the login.
        scheduleOnce([this](float dt) { onExitToLobby(dt); }, kLostConnectionDelay, kLostConnectionKey);
    }));
    listeners_.push_back(game.ListenEvent(llEvt_UpdateRoomUser, [this](engine::CustomEvent*) {
        showHoldOn(true);
        UpdateRoomUI();
        showHoldOn(false);
    }));
    listeners_.push_back(game.ListenEvent(llEvt_LoginTableRlt, [this](engine::CustomEvent* event) {
        OnEnterTableResult(event->valueOr<std::int32_t>(-1));
    }));
    listeners_.push_back(game.ListenEvent(llEvt_UpdateTableUser, [this](engine::CustomEvent* event) {
        // Table 0 is a real table, so an event without data must be dropped here; the default
        // value would redraw that table.
        if (!layout_ || !layout_->isVisible() || !event || !event->data()) return;
        const unsigned table = event->valueOr<std::uint8_t>(0);
        if (engine::Widget* panel = PanelOfTable(table)) ShowTableInRoomUI(table, panel);
    }));
    listeners_.push_back(game.ListenEvent(llEvt_OnUpUserState, [this](engine::CustomEvent*) {
        // The event only signals the change; the user and the new status are read from the
        // application object.
        UpdateUserState(app().nStateUserID, static_cast<std::uint32_t>(app().nStateValue));
    }));
    listeners_.push_back(
        game.ListenEvent(llEvt_OnGetTaskList, [](engine::CustomEvent*) { CTask::GetInst()->UpdateTaskList(); }));
    CTask::GetInst()->ListenTaskMsg();
}

// Listeners come first, then the saved position. The refill reads the current table data, so
// changes made while the scene was away are shown too.
void CRoomScene::onEnter() {
    CBaseScene::onEnter();
    ListenEvent();
    if (engine::ScrollView* scroll = tableScroll_.get()) {
        scroll->setInnerContainerPosition(savedInner_);
        // The first six tables made at set-up need not be the ones in view at this position.
        ShowTableByScrollPosInRoomUI();
    }
}

void CRoomScene::onExit() {
    // Saved for the next onEnter, so that the player returns to the same tables.
    if (engine::ScrollView* scroll = tableScroll_.get()) savedInner_ = scroll->innerContainerPosition();
    CBaseScene::onExit();
    for (std::uint64_t handle : listeners_)
        app().RemoveListen(handle);
    listeners_.clear();
    if (title_) title_->RemoveListener();
    if (roomTypeListener_ != 0) CMsgRegister::GetInst()->RemoveListen(roomTypeListener_);
    // Zero lets ListenRoomType register again on the next entry and tells the destructor that
    // nothing is left to remove.
    roomTypeListener_ = 0;
    // The listener calls into this scene, which may not outlive its exit.
    engine::Director::instance().events().removeCustomListeners(kEvtQuitRoomToLobby);
    // The waiting layer is not part of this scene and would otherwise stay over the next one.
    showHoldOn(false);
}

void CRoomScene::RefreshUserData() {
    engine::Widget* panel = layout_ ? layout_->findByName("Panel_Set") : nullptr;
    if (!panel) return;
    const Varnesk::stLobbyUser& me = app().lobbyUser;
    if (auto* money = panel->findByName<engine::AtlasText>("AtlasLabel_Youxidou"))
        money->setString(fmt::format("{}", me.llGold));
    if (auto* head = panel->findByName<engine::Button>("Button_touxiang"))
        head->loadPictures(GetHeadIcon(me.wHeadID), {}, {});
    lobby_widgets::SetText(panel->findByName("TextField_Name"), me.strNickName);
}

// Goes to the login, not to the lobby. The time argument is ignored; it lets the method serve as
// the delayed callback, while the quit event passes 0.
void CRoomScene::onExitToLobby(float) {
    app().Relogin();
    app().EnterLogin();
}
