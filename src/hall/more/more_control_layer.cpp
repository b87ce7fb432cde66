/*
 * Drives one tab page of the hall layout: it finds its widgets by name, wires the rows' buttons
 * and slides the page between its list and the settings panel. Creation runs through init, which
 * records the page and its position before InitSetlayer builds the settings layer from them. After
 * that the page's position is shared state: CallBtnSet moves the page one screen width to the
 * left, and the settings layer moves it back to the same resting place. The layout's widgets are
 * held weakly, the settings layer by a strong reference.
 */
#include "hall/more/more_control_layer.h"

#include "config/deployment.h"
#include "core/game_app.h"
#include "core/msg_register.h"
#include "core/scenes/scene_factory.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "hall/home/control_hall_lay_mediator.h"
#include "hall/login/login_logic.h"
#include "hall/more/set_control_layer.h"
#include "hall/pages/page_kit.h"
#include "platform/host_bridge.h"

namespace {

constexpr int kSettingsRow = 0;
constexpr int kServiceRow = 1;
constexpr int kAccountRow = 2;

/// A row of the list, made visible, when it holds every named child.
engine::Widget* rowWith(engine::ListView* list, int index, std::initializer_list<const char*> names) {
    // Callers rely on this check: onRelease uses its widget without testing it, so a button handed
    // to it has to be among the names tested here.
    engine::Widget* row = list->item(index);
    if (row == nullptr) return nullptr;
    for (const char* name : names)
        if (row->childByName(name) == nullptr) return nullptr;
    row->setVisible(true);
    return row;
}

/// The row buttons act without the click sound.
void onRelease(engine::Widget* widget, std::function<void()> action) {
    widget->setTouchEnabled(true);
    widget->setClickCallback([action = std::move(action)](engine::Widget*) { action(); });
}

}  // namespace

CMoreControlLayer* CMoreControlLayer::CreateMoreControlLayer(engine::Widget* layout,
                                                             CControlHallLayMediator* mediator) {
    auto* page = engine::make<CMoreControlLayer>();
    if (page->init(layout, mediator)) return page;
    engine::logError("more page: the hall layout lacks one of the page's widgets");
    return nullptr;
}

bool CMoreControlLayer::init(engine::Widget* layout, CControlHallLayMediator* mediator) {
    auto* page = layout != nullptr ? layout->childByName<engine::Widget>("Panel_Gengduo") : nullptr;
    if (page == nullptr) return false;
    m_layout = layout;
    m_mediator = mediator;
    m_page = page;
    page->setVisible(false);
    page->setLocalZOrder(kPageZOrder);
    // Read while nothing has moved the page yet. The later slides are aimed from this value, so a
    // position read in mid-slide would displace the page from then on. InitSetlayer below passes
    // it on, so it has to be set first.
    m_rest = page->position();
    auto* list = page->childByName<engine::ListView>("ListView_More");
    if (list == nullptr) return false;
    list->setVisible(true);
    if (!InitSetlayer(list)) return false;

    engine::Widget* service = rowWith(list, kServiceRow, {"Button_dial", "Label_servicePhone"});
    engine::Widget* account = rowWith(list, kAccountRow, {"Button_qiehuan"});
    if (service == nullptr || account == nullptr) return false;
    // rowWith has tested the name but not the type, so the typed lookup is tested again.
    if (auto* number = service->childByName<engine::Text>("Label_servicePhone"))
        number->setString(deployment::kServicePhone);
    onRelease(service->childByName<engine::Widget>("Button_dial"), [this] { CallBtnDial(); });
    onRelease(account->childByName<engine::Widget>("Button_qiehuan"), [this] { CallBtnSwitchAccount(); });
    return true;
}

bool CMoreControlLayer::InitSetlayer(engine::ListView* list) {
    engine::Widget* row = rowWith(list, kSettingsRow, {"Button_shezhi"});
    if (row == nullptr) return false;
    engine::Widget* page = m_page.get();
    m_setLayer = CSetControlLayer::CreateSetControlLayer(page);
    if (!m_setLayer) return false;
    m_setLayer->SetRestPosition(m_rest);
    page->addChild(m_setLayer.get());
    auto* button = row->childByName<engine::Widget>("Button_shezhi");
    m_setButton = button;
    onRelease(button, [this] { CallBtnSet(); });
    return true;
}

void CMoreControlLayer::SetLayVisible(bool visible) {
    engine::Widget* page = m_page.get();
    if (page == nullptr) return;
    page->setVisible(visible);
    if (m_setLayer) m_setLayer->SetLayVisible(false);
    // Stopping a slide under way also drops its closing callback. If that slide came from
    // CallBtnSet, the callback was the one to enable the settings button again, which is why the
    // next line does it directly.
    pages::slideTo(page, m_rest, 0);
    if (engine::Widget* button = m_setButton.get()) button->setEnabled(true);
}

bool CMoreControlLayer::OnKeyEscape() {
    // IsCurr stays true until the slide back has ended, so a second press during that slide is
    // taken here too and restarts it from where the page is.
    if (!m_setLayer || !m_setLayer->IsCurr()) return false;
    m_setLayer->ReturnToRoot();
    return true;
}

void CMoreControlLayer::CallBtnSet() {
    engine::Widget* button = m_setButton.get();
    if (button == nullptr || !m_setLayer) return;
    button->setEnabled(false);
    m_setLayer->SetLayVisible(true);
    // The callback belongs to an action run by the page, not by this layer, so it keeps a weak
    // handle to the button and does not touch this.
    const engine::Weak<engine::Widget> keep(button);
    const float width = engine::Director::instance().visibleSize().width;
    // With a rest of x = 0 and a visible width of 750 the page goes to x = -750. The settings
    // panel is a child of the page and travels with it.
    pages::slideTo(m_page.get(), m_rest - engine::Vec2{width, 0}, kSlideSeconds, [keep] {
        if (engine::Widget* again = keep.get()) again->setEnabled(true);
    });
}

void CMoreControlLayer::CallBtnDial() {
    androidCallPhone(deployment::kServicePhone);
}

void CMoreControlLayer::CallBtnSwitchAccount() {
    CGameApp::Inst()->Relogin();
    // Cleared before EnterScene is called, so the saved account is already gone when the login
    // scene starts.
    CLoginLogic::GetInstance()->ClearSavedAccountInfoFromFile();
    CSceneFactory::EnterScene(CSceneFactory::SceneName_Login, nullptr);
}

void CMoreControlLayer::CreateListenEvent() {}

void CMoreControlLayer::RemoveListenEvent() {
    for (const std::uint64_t handle : m_listeners)
        CMsgRegister::GetInst()->RemoveListen(handle);
    m_listeners.clear();
}

void CMoreControlLayer::onEnter() {
    engine::Layer::onEnter();
    CreateListenEvent();
}

void CMoreControlLayer::onExit() {
    RemoveListenEvent();
    engine::Layer::onExit();
}
