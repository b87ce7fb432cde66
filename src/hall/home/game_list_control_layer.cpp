#include "hall/home/game_list_control_layer.h"

#include "core/msg_register.h"
#include "engine/ui/widget.h"

CGameListControlLayer* CGameListControlLayer::CreateGameListControlLayer(engine::Widget* layout,
                                                                         CControlHallLayMediator* mediator) {
    auto* page = engine::make<CGameListControlLayer>();
    return page->init(layout, mediator) ? page : nullptr;
}

bool CGameListControlLayer::init(engine::Widget* layout, CControlHallLayMediator* mediator) {
    if (layout == nullptr) return false;
    engine::Widget* panel = layout->findByName("Panel_Game_List");
    if (panel == nullptr) return false;
    panel->setVisible(true);
    panel->setLocalZOrder(kPanelZOrder);
    m_layout = layout;
    m_mediator = mediator;
    m_panel = panel;
    return true;
}

void CGameListControlLayer::SetLayVisible(bool visible) {
    if (engine::Widget* panel = m_panel.get()) panel->setVisible(visible);
}

void CGameListControlLayer::onEnter() {
    engine::Layer::onEnter();
    CreateListenEvent();
}

void CGameListControlLayer::onExit() {
    engine::Layer::onExit();
    RemoveListenEvent();
}

void CGameListControlLayer::RemoveListenEvent() {
    for (const std::uint64_t handle : m_handles)
        CMsgRegister::GetInst()->RemoveListen(handle);
    m_handles.clear();
}
