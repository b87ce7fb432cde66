/// The more tab of the hall: three rows, one that slides in the hall settings, one with the customer-service
/// number and its dial button, and one that switches to another account, forgetting the saved one so that the
/// login screen waits for the player.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/scene/scene.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class CControlHallLayMediator;
class CSetControlLayer;

class CMoreControlLayer : public engine::Layer {
public:
    static constexpr int kPageZOrder = 5;
    static constexpr float kSlideSeconds = 0.2f;

    /// Null when the hall layout lacks the page, its rows or the settings panel.
    static CMoreControlLayer* CreateMoreControlLayer(engine::Widget* layout, CControlHallLayMediator* mediator);

    /// Shows or hides the page; either way it comes back to its list with the settings panel closed.
    void SetLayVisible(bool visible);
    /// With the settings panel shown: slides it back and true; false otherwise.
    bool OnKeyEscape();
    void CallBtnSet();
    void CallBtnDial();
    void CallBtnSwitchAccount();
    bool InitSetlayer(engine::ListView* list);
    void CreateListenEvent();
    void RemoveListenEvent();

    CSetControlLayer* setLayer() const { return m_setLayer.get(); }

    void onEnter() override;
    void onExit() override;

private:
    bool init(engine::Widget* layout, CControlHallLayMediator* mediator);

    engine::Weak<engine::Widget> m_layout;
    engine::Weak<CControlHallLayMediator> m_mediator;
    engine::Weak<engine::Widget> m_page;
    std::vector<std::uint64_t> m_listeners;  // the page listens to nothing; kept so that leaving stays uniform
    engine::Ref<CSetControlLayer> m_setLayer;
    engine::Weak<engine::Widget> m_setButton;
    engine::Vec2 m_rest;
};
