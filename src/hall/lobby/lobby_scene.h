/// The lobby: the game servers of the game list as a horizontal carousel of panels, one panel a server, each
/// listing its rooms. Tapping a room logs in to that game server and room; the quick-start button logs in to any
/// room of the centred panel's channel; a successful game login enters the room scene. The back key returns to
/// the hall.
///
/// The carousel scales the panels by the scroll position (the centred one at full size, its neighbours shrink
/// towards 0.65 under a darkening mask) and snaps to the nearest panel when the finger leaves. The centred
/// panel's index is kept in the settings ("selgameset") from one visit to the next.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/scenes/base_scene.h"
#include "engine/base/object.h"
#include "engine/ui/widget.h"
#include "hall/widgets/scroll_view_ex.h"
#include "protocol/lobby_records.h"

/// Channel kinds, by the clue text that a game server's channel name contains.
enum EChannelType : int {
    ChannelType_Free = 0,
    ChannelType_HighScore = 1,
    ChannelType_Master = 2,
    ChannelType_Score = 3,
    ChannelType_WeekMatch = 4,
    ChannelType_Challenge = 5,
};

/// A game server's answer to the game login; every refusal has a clue text of its own.
enum EGameLoginResult : std::int32_t {
    GameLogin_Ok = 0,
    GameLogin_RepeatLoad = 1,
    GameLogin_RoomFull = 2,
    GameLogin_IllLoad = 3,
    GameLogin_ForbidEnter = 4,
    GameLogin_SystemRepair = 5,
    GameLogin_SystemBusy = 6,
    GameLogin_GuestForbidEnter = 7,
};

/// The kind of a channel named in UTF-8; a name that contains none of the channel clues is a free one.
int GetChannelTypeByName(const std::string& name);
/// 3 for a repeat field, 2 for a no-cheat field, else 1.
int GetFieldType(const std::string& name);
/// The first server of the game list whose channel is of that kind, or null.
Varnesk::GameTotalInfo* GetGameInfoByType(int type);
/// "avatar/<id>.jpg" for ids 1 to 10, else "avatar/0.jpg".
const char* GetHeadIcon(std::uint16_t id);
/// A room button's value: the server and the room in one number.
constexpr std::int64_t RoomButtonValue(std::uint32_t serverId, std::int8_t roomId) {
    return static_cast<std::int64_t>(serverId) * 100000 + roomId;
}

/// The carousel's geometry as plain numbers, so that the scaling can be reasoned about without widgets.
namespace carousel {
constexpr float kSmallScale = 0.65f;
constexpr float kScaleRange = 1.0f - kSmallScale;
constexpr float kMaskVisibleBelow = 0.9f;

/// The scroll fraction: 0 at the left end, 1 at the right end; 0 when the content does not scroll.
float ScrollFraction(float innerX, float innerWidth, float viewWidth);
/// The panel nearest to the fraction, for a snap.
int SnapIndex(float fraction, int count);
/// The percentage the view scrolls to to centre panel `index` of `count`.
float PercentOfPanel(int index, int count);
/// The two panels whose scales the fraction decides and those scales; `second` is -1 at the right end.
struct Scales {
    int first = 0;
    float firstScale = 1;
    int second = -1;
    float secondScale = kSmallScale;
};
Scales ScalesAt(float fraction, int count);
/// The opacity of a panel's mask at that scale.
std::uint8_t MaskOpacity(float scale);
}  // namespace carousel

class CUserTitle;

class CLobbyScene : public CBaseScene {
public:
    static constexpr int kTag = 2;
    static constexpr const char* kLayoutName = "shouyou/Hall";
    static constexpr const char* kSettingLayoutName = "shouyouStart/setting";
    static constexpr const char* kChannelSheet = "HallRes/ChannelType.plist";
    static constexpr const char* kSelectedPanelKey = "selgameset";
    static constexpr int kSettingZOrder = 100;
    static constexpr int kBulletinZOrder = 400;
    static constexpr engine::Vec2 kBulletinPosition{480, 560};
    /// Drawn smaller than its pictures, so that the strip fits between the title bar and the centred card's rim,
    /// clear of the player's picture on its left.
    static constexpr float kBulletinScale = 0.72f;

    static CLobbyScene* Create();
    ~CLobbyScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void ShowHallUI();
    void FillDataToHallUI();
    void ShowSettingUI();
    void ShowBulletinUI();
    void ListenEvent();
    /// Fills the settings panel's player fields, where the panel has them.
    void RefreshUserData();
    void onExitToLogin(float dt);

    // The carousel.
    void GetGamePanelByScroll();
    void PerformRoomsMovementAnim(engine::Widget* panel, bool animate);
    void AnimGamesetPanelByScrollPos();
    void DoRoomSelectZoomEffect(engine::Widget* panel, bool animate);
    void DoRoomUnselectEffect(bool animate);

    ScrollViewEx* GetScrollView() const { return arenaScroll_.get(); }
    engine::Widget* GetLayout() const { return layout_.get(); }
    const std::vector<engine::Ref<engine::Widget>>& Panels() const { return roomPanelsList; }
    engine::Widget* SelectedPanel() const { return _hostRoomPanel.get(); }
    unsigned CentredPanelIndex() const { return _hostRoomPanelIdx; }

private:
    void FillGameInfoToRoomUI(const Varnesk::GameTotalInfo& server, engine::Widget* panel, int type);
    void OnRoomButton(engine::Widget* button);
    void OnQuickStart(engine::Widget* button);
    void OnGameLoginResult(int result);
    void ShowClue(const std::string& text);
    /// Sets a panel's scale keeping its fixed point in place, and its mask to match.
    void ScalePanel(engine::Widget* panel, float scale);
    int IndexOfPanel(const engine::Widget* panel) const;

    engine::Ref<engine::Widget> layout_;
    std::shared_ptr<CUserTitle> title_;
    engine::Weak<ScrollViewEx> arenaScroll_;
    std::vector<std::uint64_t> listeners_;
    std::vector<engine::Ref<engine::Widget>> roomPanelsList;  // in carousel order
    engine::Weak<engine::Widget> _hostRoomPanel;
    unsigned _hostRoomPanelIdx = 0;
    float gameSetPanelWidth = 0;    // the template's width at the small scale
    float gameSetPanelPadding = 0;  // the template's x
    bool built_ = false;
};
