/// The room: the tables of the room the player has logged in to, a vertically scrolling grid of three tables a
/// row with four seats each. Tapping an empty seat sits down there, the quick-seat button lets the server
/// choose, and a seat granted enters the table. The back key leaves the room for the lobby.
///
/// Only a pool of 18 table panels exists; as the grid scrolls, panels that leave the view are hidden and the
/// tables coming into view take free ones, so that every table in view is drawn at any scroll position.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/scenes/base_scene.h"
#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"

/// The grid's geometry as plain numbers.
namespace room_grid {
constexpr int kColumns = 3;
constexpr float kGap = 35;
constexpr int kPoolSize = 18;

/// Rows of the grid for that many tables.
int Rows(int tables);
/// The inner height for that many tables of that height: rows of desks with gaps between.
float ScrollHeight(int tables, float deskHeight);
/// A table's bottom-left corner in the inner container.
engine::Vec2 TablePosition(int table, engine::Size desk, float innerHeight);
/// The tables in view or next to it when the inner container stands at `innerY`: [first, last].
struct Range {
    int first = 0;
    int last = -1;
};
Range TablesInView(float innerY, engine::Size desk, float viewHeight, float innerHeight, int tables);
}  // namespace room_grid

class CUserTitle;
class CDayRankListUI;
class CWeekMatchControlLayer;

/// What the game server answers a request for a seat: a seat, a place as an onlooker, or why not.
enum EEnterTableResult : std::int32_t {
    EnterTable_Ok = 0,
    EnterTable_Onlooker = 1,
    EnterTable_Wait = 2,
    EnterTable_GameNotBegan = 3,
    EnterTable_BeanLess = 4,
    EnterTable_WrongPasswd = 5,
    EnterTable_ForbidMinWin = 6,
    EnterTable_ForbidMaxDisc = 7,
    EnterTable_ForbidMaxDelay = 8,
    EnterTable_ForbidMinScore = 9,
    EnterTable_IPEqual = 10,
    EnterTable_GameFix = 11,
    EnterTable_WaitMore = 12,
    EnterTable_GainOver = 13,
    EnterTable_GuestForbid = 14,
    EnterTable_Gaming = 15,
    EnterTable_WatchNumLimit = 16,
    EnterTable_ScoreLimit = 17,
};

class CRoomScene : public CBaseScene {
public:
    static constexpr const char* kLayoutName = "shouyou/Room";
    static constexpr const char* kSettingLayoutName = "shouyouStart/setting";
    static constexpr const char* kRoomSheet = "Room/RoomRes.plist";
    static constexpr const char* kEmptySeat = "Room/login_0006_touxiang1.png";
    static constexpr const char* kEmptyTable = "login_0018_zuowei3.png";
    static constexpr const char* kOccupiedTable = "login_0018_zuowei2.png";
    static constexpr int kSettingZOrder = 100;
    static constexpr int kBulletinZOrder = 400;
    static constexpr engine::Vec2 kBulletinPosition{480, 549};
    /// Drawn smaller than its pictures, so that the strip fits between the title bar and the content below.
    static constexpr float kBulletinScale = 0.75f;
    static constexpr int kDayRankZOrder = 100;
    static constexpr int kWeekMatchZOrder = 900;
    static constexpr int kSeats = 4;

    static CRoomScene* Create();
    ~CRoomScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool ShowRoomUI();
    static float ComputeTableScrollHeight(float deskHeight);
    /// Fills `panel` (or the first free panel of the pool) with table `table`.
    void ShowTableInRoomUI(unsigned table, engine::Widget* panel);
    /// Fills the pool with the tables around the scroll position.
    void ShowTableByScrollPosInRoomUI();
    void UpdateRoomUI();
    void OnScrollRoomUI();
    void UpdateUserState(int userId, std::uint32_t status);
    void ListenEvent();
    /// In a weekly-match room a match information brings the weekly-match panel (once) and hides the ranking.
    void ListenRoomType();
    void ShowSettingUI();
    /// The task box, the hand's task and the task list over the room.
    void ShowTaskUI();
    void ShowBaseLivingUI();
    void ShowBulletinUI();
    void ShowDayRankList();
    /// Adds the weekly-match panel unless it is there already.
    void ShowWeekMatchUI();
    CDayRankListUI* GetDayRankList() const { return dayRank_.get(); }
    CWeekMatchControlLayer* GetWeekMatch() const { return weekMatch_.get(); }
    /// Fills the settings panel's player fields, where the panel has them.
    void RefreshUserData();
    void onExitToLobby(float dt);

    engine::Widget* GetLayout() const { return layout_.get(); }
    engine::ScrollView* GetTableScroll() const { return tableScroll_.get(); }
    const std::vector<engine::Ref<engine::Widget>>& Pool() const { return pool_; }
    /// The shown pool panel of that table, or null.
    engine::Widget* PanelOfTable(unsigned table) const;

private:
    void OnSeat(engine::Widget* seat);
    void OnQuickSeat(engine::Widget* button);
    void OnEnterTableResult(int result);
    void LeaveToLobby();
    void ListenQuitToLobby();
    engine::Size DeskSize() const;

    engine::Ref<engine::Widget> layout_;
    std::shared_ptr<CUserTitle> title_;
    engine::Weak<engine::ScrollView> tableScroll_;
    std::vector<std::uint64_t> listeners_;
    std::uint64_t roomTypeListener_ = 0;
    engine::Ref<CDayRankListUI> dayRank_;
    engine::Ref<CWeekMatchControlLayer> weekMatch_;
    std::vector<engine::Ref<engine::Widget>> pool_;
    engine::Size inner_;
    engine::Vec2 savedInner_;
    engine::Vec2 lastInner_;
    bool haveLastInner_ = false;
    float seatSide_ = 0;  // the empty seat picture's size, which head pictures are fitted to
};
