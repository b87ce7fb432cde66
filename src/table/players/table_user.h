/// The four player frames of a table layout. For each player seated at the own table it shows the clipped head
/// picture, the nickname, the user id, the money (abbreviated with a unit mark for other players) or the points,
/// the win rate and the ready mark; a touch on a portrait opens that seat's info frame for two seconds.
///
/// It keeps no player data: every refresh rebuilds the frames from the application object, so a seat whose
/// user left is simply not shown again. Missing widgets are skipped one by one. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/scene/node.h"
#include "table/players/seek_widget.h"

namespace engine {
class Button;
class Widget;
}  // namespace engine
namespace Varnesk {
struct stGameUser;
}

/// How a player frame writes an amount of money: the text of the label and the unit mark shown behind it.
struct STableMoneyText {
    enum EUnit { Unit_None, Unit_Wan, Unit_Yi };
    std::string text;
    EUnit unit = Unit_None;
};

/// Money as a frame shows it: in full for the own player (and where no unit marks exist), else abbreviated to
/// ten-thousands from 100,000 and to hundred-millions from 100,000,000.
STableMoneyText FormatTableMoney(std::int64_t money, bool inFull);
/// The win rate of a record: "0%" without wins, "100%" without games, else one decimal and a percent sign.
std::string FormatWinRate(std::uint32_t wins, std::uint32_t losses, std::uint32_t draws);

class CTableUser : public ISeekWidget, public engine::Node {
public:
    static constexpr int kSeats = 4;
    static constexpr const char* kRootName = "Panel_TableUserData";
    static constexpr float kInfoFrameSeconds = 2.0f;

    CTableUser() = default;
    ~CTableUser() override;

    void InitUI(engine::Widget* layout) override;
    void UpdateUI() override;
    void SetUIVisible(bool visible) override;
    engine::Widget* GetLayout() override;

    void HideAllUserFrame();
    static std::string GetHeadIconID(short id);
    /// Puts the head picture into the portrait button, clipped round; a second call replaces the first head.
    static void ClipHead(engine::Button* portrait, const std::string& path);
    /// A touch on a portrait ended: its tag is the seat whose info frame opens or closes.
    void CallHeadSelect(engine::Widget* sender);

private:
    void InitUserInfoFrame();
    void CallReadyBack();
    void CallStartGame(engine::Widget* button);
    void ShowSeat(int seat, const Varnesk::stGameUser& user);
    engine::Widget* SeatWidget(const char* pattern, int seat) const;

    engine::Ref<engine::Widget> m_layout;
    engine::Weak<engine::Widget> m_root;
    engine::Weak<engine::Widget> m_startButton;
    engine::Weak<engine::Widget> m_readyPanel;
    /// Indexed by seat; a seat whose frame the layout lacks holds an empty handle.
    std::vector<engine::Weak<engine::Widget>> m_infoFrames;
};
