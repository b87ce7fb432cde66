/// Wires the title bar that the lobby and room layouts carry: the player's head picture clipped round, nickname and
/// game money, and the back, player-info, settings and task buttons. The bar's widgets belong to the layout; this
/// only finds and wires them, and does nothing at all on a layout without the "Panel_Set" holder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/object.h"

namespace engine {
class Button;
class Widget;
}  // namespace engine

class CUserTitle {
public:
    enum EMode { Mode_Lobby = 0, Mode_Room = 1 };

    static constexpr int kSettingsZOrder = 50;
    static constexpr short kFirstHeadId = 1;
    static constexpr short kLastHeadId = 10;

    CUserTitle() = default;
    CUserTitle(const CUserTitle&) = delete;
    CUserTitle& operator=(const CUserTitle&) = delete;
    virtual ~CUserTitle();

    /// The owner sets the mode before `InitUI`.
    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }

    void InitUI(engine::Widget* layout);
    void FillDataToUI();
    void SetBtnTaskVisible(bool visible);
    void ListenEvent();
    void RemoveListener();

    /// "avatar/<id>.jpg" for the ids that have a picture, "avatar/0.jpg" for every other.
    static std::string GetHeadIconID(short id);
    /// Puts a round-clipped copy of `button` showing `file` on top of it.
    static void ClipHead(engine::Button* button, const std::string& file);

private:
    void OnBack();
    void OnUserAttr();
    /// Closes a shown task list, or opens it when there are tasks, or says that all are done.
    static void OnTaskButton();

    engine::Weak<engine::Widget> m_layout;
    engine::Weak<engine::Widget> m_settingsHolder;
    int m_mode = Mode_Lobby;
    std::vector<std::uint64_t> m_handles;
};
