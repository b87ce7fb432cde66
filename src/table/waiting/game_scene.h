/// The waiting table: the scene of a table before its hand starts. The player has sat down (or asked for
/// another hand from the result) and waits until all four players are ready. It shows the player frames, the
/// start button with a personal countdown that takes a player who does not get ready back to the room after
/// 21 seconds, and a public countdown while three of four are ready. When the game server starts the hand, or
/// reports a hand running already, the main table scene follows.
///
/// It reacts to hub events only; its listeners live from entry to exit. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/scenes/base_scene.h"
#include "engine/base/object.h"
#include "table/scene/table_side_panels.h"

namespace engine {
class CustomEvent;
class Widget;
}  // namespace engine
class CTableUser;

class CGameScene : public CBaseScene {
public:
    static constexpr const char* kLayoutName = "shouyouStart/Game";
    static constexpr int kReadyCountdown = 20;
    static constexpr int kPublicCountdown = 20;
    static constexpr float kTick = 1.0f;
    static constexpr float kBrokenGameDelay = 0.2f;
    static constexpr float kLostConnectionDelay = 1.0f;
    static constexpr std::size_t kMaxKickTextBytes = 254;
    static constexpr int kBulletinZOrder = 1000;
    /// The sheets the table layout draws from.
    static constexpr const char* kSheets[] = {"shouyou/shouyou0.plist", "shouyouStart/shouyouStart0.plist",
                                              "Game/Start/Playing.plist"};

    /// A set-up scene, or null when its layout or its countdown labels are missing.
    static CGameScene* Create();
    ~CGameScene() override;

    bool init() override;
    void onEnter() override;
    void onEntryFinished() override;
    void onExit() override;

    bool ShowGameUI();
    bool GetTimeCountDownWidget();
    void ShowTaskUI();
    void ShowDayRankList();
    void InitMatchUI();
    void ShowBulletinUI();
    void CallDayRankButton();
    void CallMatchRankButton();
    void ListenMatchRankListInfo();
    void ListenEvent();

    // Scheduled steps.
    void DelayLeaveTable(float dt);
    void StartTimerPublic(float dt);
    void onEnterMainGainScene(float dt);
    void onExitToLobby(float dt);

    void ListenError(engine::CustomEvent* event);
    void ListenDisConnect(engine::CustomEvent* event);
    void ListenKickByUser(engine::CustomEvent* event);
    void ListenLoginTableRlt(engine::CustomEvent* event);
    void ListenUpdateTableUser(engine::CustomEvent* event);
    void ListenPlayerHandUp(engine::CustomEvent* event);
    void ListenGaming(engine::CustomEvent* event);
    void ListenConnectFromBroken(engine::CustomEvent* event);

    engine::Widget* GetLayout() const { return m_layout.get(); }
    CTableUser* GetTableUser() const { return m_tableUser.get(); }
    int ReadyCountdown() const { return m_readyValue; }
    int PublicCountdown() const { return m_publicValue; }
    bool IsReady() const { return m_ready; }
    const CTableSidePanels& GetSidePanels() const { return m_panels; }

private:
    void LeaveForRoom();

    engine::Ref<engine::Widget> m_layout;
    engine::Ref<CTableUser> m_tableUser;
    CTableSidePanels m_panels;
    engine::Weak<engine::Widget> m_readyLabel;
    engine::Weak<engine::Widget> m_publicLabel;
    int m_readyValue = kReadyCountdown;
    int m_publicValue = 0;
    bool m_ready = false;
    std::string m_lastError;
    std::vector<std::uint64_t> m_listeners;
};
