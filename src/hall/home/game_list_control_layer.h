/// The game tab's page of the hall: it owns the visibility of the hall layout's "Panel_Game_List" (the info strip,
/// the game list and its reload button), which the hall scene fills.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/object.h"
#include "engine/scene/scene.h"

namespace engine {
class Widget;
}

class CControlHallLayMediator;

class CGameListControlLayer : public engine::Layer {
public:
    static constexpr int kPanelZOrder = 5;

    /// Null when the layout or its "Panel_Game_List" is missing.
    static CGameListControlLayer* CreateGameListControlLayer(engine::Widget* layout, CControlHallLayMediator* mediator);

    void SetLayVisible(bool visible);

    void onEnter() override;
    void onExit() override;

private:
    bool init(engine::Widget* layout, CControlHallLayMediator* mediator);
    void CreateListenEvent() {}
    void RemoveListenEvent();

    engine::Weak<engine::Widget> m_layout;
    CControlHallLayMediator* m_mediator = nullptr;  // the owner of this page; it outlives it
    engine::Weak<engine::Widget> m_panel;
    std::vector<std::uint64_t> m_handles;  // this page listens to nothing yet
};
