/*
 * Builds the hall's pages over one shared layout and keeps exactly one tab current. Tab taps, the
 * player's picture, jumps from other code and the back key all lead to SwitchLayer, which swaps
 * page and tab box together. The player's name, gold, picture and level are refilled on entering
 * the scene, on events and on return to the game list. The benefit tips run as a timed chain from
 * HideBenefitTips over the flying spots to BackGroundFadeDown, which opens the benefit tasks.
 */
#include "hall/home/control_hall_lay_mediator.h"

#include <fmt/format.h>

#include "activities/benefits/benefit_center_ui.h"
#include "core/game_app.h"
#include "core/msg_register.h"
#include "core/popups/popup_box.h"
#include "core/sound/audio_play.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/actions/actions.h"
#include "engine/io/settings.h"
#include "engine/render/clipping_node.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "hall/account/individual.h"
#include "hall/home/game_list_control_layer.h"
#include "hall/more/more_control_layer.h"
#include "hall/personal/individual_control_layer.h"
#include "hall/shop/shop_control_layer.h"
#include "hall/title/user_title.h"
#include "platform/host_bridge.h"
#include "platform/text_convert.h"
#include "table/model/game_data.h"

namespace {

// The order must follow the tab constants: InitTabMenu uses the index as the box's tag, and
// CallCheckMenu passes that tag on as the tab to open.
constexpr const char* kTabBoxNames[CControlHallLayMediator::Tab_Count] = {"CheckBox_youxi", "CheckBox_shangcheng",
                                                                          "CheckBox_geren", "CheckBox_gengduo"};

constexpr const char* kHeadStencil = "avatar/stencil.png";
constexpr float kHeadAlphaThreshold = 0.05f;
constexpr float kBlinkIn = 0.5f;
constexpr float kBlinkOut = 1.0f;
constexpr float kBobHeight = 15;
constexpr float kBobStep = 0.35f;
constexpr float kTipsFade = 0.4f;
constexpr float kTipsPause = 0.8f;
constexpr float kSpotGrow = 0.4f;
constexpr float kSpotScale = 2.0f;
constexpr float kButtonPulse = 0.1f;
constexpr float kButtonPulseScale = 1.5f;

/// The bright spots that fly from the tips to the benefit button, in design points.
struct SpotFlight {
    engine::Vec2 start;
    engine::Vec2 control1;
    engine::Vec2 control2;
    // The length of the flight, not a delay. The spots grow together for 0.4 s and then land after
    // 0.5, 0.65, 0.8, 0.95 and 1.1 s.
    float seconds;
};
// All flights end here, in the coordinates of the tips panel, whose children the spots are.
constexpr engine::Vec2 kSpotTarget{575, 1083};
constexpr SpotFlight kSpotFlights[] = {
    {{250, 790}, {150, 960}, {180, 1000}, 0.1f}, {{275, 680}, {180, 810}, {460, 810}, 0.25f},
    {{340, 760}, {320, 760}, {525, 1083}, 0.4f}, {{360, 650}, {460, 810}, {250, 810}, 0.55f},
    {{375, 815}, {480, 810}, {450, 810}, 0.7f},
};

void playButtonSound() {
    CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
}

/// Fades in and out for good, from whatever opacity the node has.
void blinkForever(engine::Node* node) {
    // An earlier loop would go on changing the opacity alongside the new one. This also ends any
    // other action on the node.
    node->stopAllActions();
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(kBlinkIn, 255), engine::FadeTo::create(kBlinkOut, 0)})));
}

void setOpacityOf(engine::Widget* root, const char* name, std::uint8_t opacity) {
    if (engine::Widget* widget = root->findByName(name)) widget->setOpacity(opacity);
}

void setEnabledOf(engine::Widget* root, const char* name, bool enabled) {
    if (engine::Widget* widget = root->findByName(name)) widget->setEnabled(enabled);
}

/// Shows a head picture through the round mask, where it was; the picture stays the widget that takes the touch.
void clipRound(engine::ImageView* icon) {
    engine::Node* parent = icon->parent();
    engine::Sprite* stencil = engine::Sprite::create(kHeadStencil);
    // Without the mask picture the head stays in place, unclipped.
    if (parent == nullptr || stencil == nullptr) return;
    const engine::Size mask = stencil->contentSize();
    const engine::Size size = icon->contentSize();
    // Fits the mask to the picture's width, on both axes: a mask of 100 over a picture of 80 is
    // scaled to 0.8. The test avoids a division by zero.
    if (mask.width > 0) stencil->setScale(size.width / mask.width);
    auto* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(kHeadAlphaThreshold);
    clip->setPosition(icon->position());
    // The parent may hold the last reference, so this one keeps the picture alive between leaving
    // the parent and joining the clip.
    const engine::Ref<engine::ImageView> keep(icon);
    const int z = icon->localZOrder();
    icon->removeFromParent(false);
    // The clip has taken over the old position, so the picture moves to the clip's origin; keeping
    // its own position would shift it twice.
    icon->setPosition(0, 0);
    clip->addChild(icon);
    parent->addChild(clip, z);
}

}  // namespace

// Returns null when the layout is null or when a required page or panel is missing.
CControlHallLayMediator* CControlHallLayMediator::CreateControlMediator(engine::Widget* layout) {
    auto* mediator = engine::make<CControlHallLayMediator>();
    return mediator->init(layout) ? mediator : nullptr;
}

bool CControlHallLayMediator::init(engine::Widget* layout) {
    if (layout == nullptr) return false;
    m_layout = layout;
    m_gameList = CGameListControlLayer::CreateGameListControlLayer(layout, this);
    // The game list, the personal page, the benefit centre, the tab menu and the info panel are
    // required; without one of them the whole mediator fails.
    if (!m_gameList) return false;
    layout->addChild(m_gameList.get());
    // A page whose widgets are missing leaves its tab with the backdrop alone; the hall still works.
    m_shop = CShopControlLayer::CreateShopControlLayer(layout, this);
    if (m_shop) layout->addChild(m_shop.get());
    m_more = CMoreControlLayer::CreateMoreControlLayer(layout, this);
    if (m_more) layout->addChild(m_more.get());
    m_curTab = Tab_GameList;
    m_individual = CIndividualControlLayer::CreateIndividualControlLayer(layout, this);
    if (!m_individual) return false;
    layout->addChild(m_individual.get());
    m_benefit = CBenefitCenterUI::CreatControlLayer(this);
    if (!m_benefit) return false;
    layout->addChild(m_benefit.get());
    // The benefit centre's widgets hang on the layout themselves, apart from their layer, so that
    // they get their own z order.
    layout->addChild(m_benefit->GetRootLayout(), CBenefitCenterUI::kRootZOrder);
    if (!InitTabMenu() || !InitInfoUI()) return false;

    auto* keys = engine::KeyboardListener::create();
    keys->onReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back) OnKeyEscape();
    };
    engine::Director::instance().events().addListener(keys, layout);
    // The tips are optional: if their panel is missing, m_tips stays empty and the tips methods
    // return at once.
    InitTipsLayer();
    return true;
}

bool CControlHallLayMediator::InitTabMenu() {
    engine::Widget* layout = m_layout.get();
    engine::Widget* menu = layout->findByName("Panel_Menu");
    if (menu == nullptr) return false;
    menu->setVisible(true);
    menu->setLocalZOrder(kMenuZOrder);
    m_menu = menu;
    for (int tab = 0; tab < Tab_Count; ++tab) {
        auto* box = menu->findByName<engine::CheckBox>(kTabBoxNames[tab]);
        // One missing box fails the whole menu, since each tab needs its own.
        if (box == nullptr) return false;
        box->setSelected(tab == Tab_GameList);
        box->setTag(tab);
        // The current tab's box is disabled so that a tap cannot switch to the page already shown
        // or clear its mark. SwitchLayer keeps this up on every change.
        box->setEnabled(tab != Tab_GameList);
        box->setSelectCallback([this](engine::CheckBox* sender, bool) { CallCheckMenu(sender); });
        m_tabBoxes[static_cast<std::size_t>(tab)] = box;
    }

    if (engine::Widget* benefit = layout->findByName("Button_benefit")) {
        benefit->setClickCallback([this](engine::Widget*) { OnBenefitButton(); });
        if (engine::Widget* bounder = benefit->findByName("Image_bounder")) blinkForever(bounder);
    }
    return true;
}

// Only the panel itself is required. A picture, label or button that is not found leaves its
// member empty, and FillDataToUI skips it.
bool CControlHallLayMediator::InitInfoUI() {
    engine::Widget* panel = m_layout->findByName("Panel_Game_List");
    engine::Widget* info = panel != nullptr ? panel->findByName("Panel_Info") : nullptr;
    if (info == nullptr) return false;
    if (auto* icon = info->findByName<engine::ImageView>("Image_icon")) {
        clipRound(icon);
        icon->setTouchEnabled(true);
        icon->setClickCallback([this](engine::Widget*) {
            playButtonSound();
            SwitchLayer(Tab_Individual);
        });
        m_icon = icon;
    }
    m_name = info->findByName<engine::Text>("Label_Name");
    m_gold = info->findByName<engine::AtlasText>("AtlasLabel_Youxidou");
    if (auto* vip = info->findByName<engine::Button>("Button_vip")) {
        vip->setClickCallback([this](engine::Widget*) {
            playButtonSound();
            SwitchLayer(Tab_Individual);
            // The page has to be current first; this then opens its sub-page.
            if (m_individual) m_individual->SwitchToVipUI();
        });
        m_vip = vip;
    }
    return true;
}

// Copies the player's current data into the info panel. It can be called at any time, since it
// only reads the data and overwrites what is shown.
void CControlHallLayMediator::FillDataToUI() {
    const Varnesk::stLobbyUser me = CIndividual::Instance()->GetMyUserData();
    if (engine::Text* name = m_name.get()) name->setString(ToUTF8(me.strNickName));
    if (engine::AtlasText* gold = m_gold.get()) gold->setString(fmt::format("{}", me.llGold));
    if (engine::ImageView* icon = m_icon.get())
        icon->loadPicture(CIndividualControlLayer::GetHeadIcon(static_cast<short>(me.wHeadID)));
    if (engine::Button* vip = m_vip.get()) {
        const std::string frame = CIndividualControlLayer::GetVipLeavelIcon(static_cast<std::int8_t>(me.byVipLevel));
        vip->loadPictures(frame, frame, "", engine::PictureSource::Frame);
    }
}

// Shows or hides the page of one tab. A tab whose page could not be made does nothing here.
void CControlHallLayMediator::ShowPage(int tab, bool visible) {
    if (tab == Tab_GameList && m_gameList) m_gameList->SetLayVisible(visible);
    if (tab == Tab_Shop && m_shop) {
        m_shop->SetLayVisible(visible);
        // The product list is refreshed on each showing, not on hiding.
        if (visible) m_shop->refreshProductList();
    }
    if (tab == Tab_More && m_more) m_more->SetLayVisible(visible);
    if (tab == Tab_Individual && m_individual) m_individual->SetLayVisible(visible);
}

// Hides the old page and frees its box before showing the new one. The order also covers a jump to
// the tab already open: its page is hidden and shown again, and its box ends selected and
// disabled.
void CControlHallLayMediator::SwitchLayer(int tab) {
    // The tab indexes m_tabBoxes below, so a value outside the range changes nothing.
    if (tab < 0 || tab >= Tab_Count) return;
    ShowPage(m_curTab, false);
    if (engine::CheckBox* old = m_tabBoxes[static_cast<std::size_t>(m_curTab)].get()) {
        old->setSelected(false);
        old->setEnabled(true);
    }
    m_curTab = tab;
    // The info panel belongs to the game list page, so its figures are brought up to date before
    // the page appears.
    if (tab == Tab_GameList) FillDataToUI();
    ShowPage(tab, true);
    if (engine::CheckBox* box = m_tabBoxes[static_cast<std::size_t>(tab)].get()) {
        box->setSelected(true);
        box->setEnabled(false);
    }
}

// Acts on the inviting record alone; any other target leaves the hall as it is.
void CControlHallLayMediator::JumpToUI(eLayerToJump target) {
    if (target != LayerToJump_InvitingRecord) return;
    SwitchLayer(Tab_Individual);
    if (m_individual) m_individual->SwitchToInvitingRecordUI();
}

void CControlHallLayMediator::GoToIndividualAndSePsw() {
    // Checked before the switch, so without the personal page the current tab stays.
    if (!m_individual) return;
    SwitchLayer(Tab_Individual);
    m_individual->SwitchToSePsw();
}

void CControlHallLayMediator::SwitchToPhoneBind() {
    SwitchLayer(Tab_Individual);
    if (m_individual) m_individual->SwitchToPhoneBind();
}

void CControlHallLayMediator::CallCheckMenu(engine::CheckBox* sender) {
    playButtonSound();
    // Marks the tapped box alone, before it is known whether the switch is allowed; the guest
    // branch takes this back.
    for (const auto& box : m_tabBoxes)
        if (engine::CheckBox* each = box.get()) each->setSelected(each == sender);
    if (CIndividual::Instance()->IsGuest() && sender->tag() == Tab_Shop) {
        // A guest may not shop: the tab stays where it was.
        PopupLayer::CreatePopupLayerOneBtn(m_layout.get(), CGameMsgBoxString::GetContent("msgTitle"),
                                           CGameMsgBoxString::GetContent("msgGuestForbid"), 0, 0);
        // Undoes the marks set above. For a guest on the "more" tab the shop box is cleared and
        // the "more" box marked again, while m_curTab and the visible page have not changed.
        sender->setSelected(false);
        if (m_curTab != Tab_Shop)
            if (engine::CheckBox* current = m_tabBoxes[static_cast<std::size_t>(m_curTab)].get())
                current->setSelected(true);
        return;
    }
    SwitchLayer(sender->tag());
}

// One press does one thing, and the first match wins: an open popup, a sub-page of the current
// page, the way back to the game list, the benefit centre, and last the question whether to leave
// the app.
void CControlHallLayMediator::OnKeyEscape() {
    playButtonSound();
    CPopupBox& box = CPopupBox::GetInst();
    if (box.IsPopupBoxShow()) {
        // The box that ends a lost session leads to the login and must be answered: closed by the back key it
        // would leave the player in a hall with no connection and no way back.
        if (CGameData::GetInst()->getDiscntState()) return;
        box.ClosePopupBox();
        return;
    }
    // A page's own sub-page closes first; from a page itself the back key takes the hall home.
    if (m_curTab == Tab_Shop && m_shop && m_shop->OnKeyEscape()) return;
    if (m_curTab == Tab_More && m_more && m_more->OnKeyEscape()) return;
    if (m_curTab == Tab_Individual && m_individual && m_individual->OnKeyEscape()) return;
    if (m_curTab != Tab_GameList) {
        SwitchLayer(Tab_GameList);
        return;
    }
    // Reached on the game list tab alone, as the other tabs have returned by now.
    if (m_benefit && m_benefit->OnKeyEscape()) return;
    // The app ends only from the callback of the confirming button, not from the key itself.
    box.ShowPopBoxTwoBtn(engine::Director::instance().runningScene(), CGameMsgBoxString::GetContent("msgExitApp"),
                         [](engine::Widget*) { androidExitApp(); });
}

// The callbacks capture this object, so their handles are kept for RemoveListenEvent, which onExit
// calls.
void CControlHallLayMediator::ListenEvent() {
    CMsgRegister* hub = CMsgRegister::GetInst();
    m_handles.insert(hub->ListenEvent(EvtLoginLobbyRlt, [this](engine::CustomEvent* event) {
        const auto* result = static_cast<const std::int32_t*>(event->data());
        // The event carries a pointer to the result code. Only 0 refills the panel; a missing
        // pointer or another code leaves the old figures.
        if (result != nullptr && *result == 0) FillDataToUI();
    }));
    m_handles.insert(hub->ListenEvent(EvtCurrencyUpdated, [this](engine::CustomEvent*) { FillDataToUI(); }));
    m_handles.insert(hub->ListenEvent(EvtBenefitNewPlayerTip, [this](engine::CustomEvent*) { ShowBenefitTips(); }));
}

void CControlHallLayMediator::RemoveListenEvent() {
    for (const std::uint64_t handle : m_handles)
        CMsgRegister::GetInst()->RemoveListen(handle);
    m_handles.clear();
}

void CControlHallLayMediator::onEnter() {
    ListenEvent();
    // Events raised while this layer was outside the scene had no listener here, so the panel is
    // filled afresh on each entry.
    FillDataToUI();
    engine::Layer::onEnter();
}

void CControlHallLayMediator::onExit() {
    RemoveListenEvent();
    engine::Layer::onExit();
}

// Hides the tips until their event arrives and sets their looping animations going.
void CControlHallLayMediator::InitTipsLayer() {
    engine::Widget* holder = m_layout->findByName("Panel_Tips");
    engine::Widget* tips = holder != nullptr ? holder->findByName("Panel_benefitTips") : nullptr;
    if (tips == nullptr) return;
    m_tips = tips;
    tips->setVisible(false);
    if (engine::Widget* close = tips->findByName("Button_close"))
        close->setClickCallback([this](engine::Widget*) {
            playButtonSound();
            HideBenefitTips();
        });
    if (engine::Widget* arrow = tips->findByName("Image_arrow")) blinkForever(arrow);
    if (engine::Widget* box = tips->findByName("Image_presentBox")) {
        const engine::Vec2 up{0, kBobHeight};
        const engine::Vec2 down{0, -kBobHeight};
        // The four moves add up to zero, +15, -15, -15, +15, so the box swings about its place
        // without drifting. One round takes 4 * 0.35 = 1.4 s.
        box->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(kBobStep, up), engine::MoveBy::create(kBobStep, down),
                                      engine::MoveBy::create(kBobStep, down), engine::MoveBy::create(kBobStep, up)})));
    }
}

void CControlHallLayMediator::ShowBenefitTips() {
    engine::Widget* tips = m_tips.get();
    if (tips == nullptr) return;
    // An earlier closing has faded these widgets to 0, so they need full opacity before the panel
    // is shown again.
    for (const char* name : {"Button_close", "Image_text", "Image_presentBox", "Image_congratulation"})
        setOpacityOf(tips, name, 255);
    tips->setVisible(true);
}

void CControlHallLayMediator::OnBenefitButton() {
    playButtonSound();
    // While the tips are visible the button closes them instead of opening the tasks directly; the
    // closing chain opens the tasks at its end.
    if (engine::Widget* tips = m_tips.get(); tips != nullptr && tips->isVisible()) {
        HideBenefitTips();
        return;
    }
    if (m_benefit) m_benefit->ShowBenefitTask();
}

// Starts the closing chain. The spots fly at once and the fade begins after 0.8 s; with its 0.4 s
// the panel disappears after about 1.2 s, later than the last landing at 1.1 s. A shorter pause
// would hide spots still in flight, as they are children of the panel.
void CControlHallLayMediator::HideBenefitTips() {
    engine::Widget* tips = m_tips.get();
    if (tips == nullptr) return;
    engine::Weak<CControlHallLayMediator> self(this);
    auto* spots = engine::CallFunc::create([self] {
        if (CControlHallLayMediator* mediator = self.get()) mediator->StartSpotAnim();
    });
    auto* fadeDown = engine::CallFunc::create([self] {
        if (CControlHallLayMediator* mediator = self.get()) mediator->BackGroundFadeDown();
    });
    if (engine::Widget* box = tips->findByName("Image_presentBox"))
        box->runAction(engine::FadeTo::create(kTipsFade, 0));
    tips->runAction(engine::Sequence::create({spots, engine::DelayTime::create(kTipsPause), fadeDown}));
}

// Clones the spot widget once for each flight and leaves the original untouched, so it can serve
// again the next time.
void CControlHallLayMediator::StartSpotAnim() {
    engine::Widget* tips = m_tips.get();
    engine::Widget* spot = tips != nullptr ? tips->findByName("Image_spot") : nullptr;
    if (spot == nullptr) return;
    engine::Weak<CControlHallLayMediator> self(this);
    for (const SpotFlight& flight : kSpotFlights) {
        engine::Widget* copy = spot->clone();
        tips->addChild(copy);
        // The growth needs a start at zero; ScaleTo then brings the copy to twice its size.
        copy->setScale(0);
        copy->setVisible(true);
        copy->setPosition(flight.start);
        // Each landing pulses the benefit button, then the copy removes itself, so copies do not
        // pile up in the panel.
        copy->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(kSpotGrow, kSpotScale),
             engine::BezierTo::create(flight.seconds, {flight.control1, flight.control2, kSpotTarget}),
             engine::CallFunc::create([self] {
                 if (CControlHallLayMediator* mediator = self.get()) mediator->StartBtnScaleAnim();
             }),
             engine::RemoveSelf::create()}));
    }
}

void CControlHallLayMediator::StartBtnScaleAnim() {
    engine::Widget* button = m_layout ? m_layout->findByName("Button_benefit") : nullptr;
    if (button == nullptr) return;
    // ScaleBy multiplies the present scale. If a pulse were cut short at 1.3, the next would reach
    // 1.95 instead of 1.5, so the old one is stopped and the scale reset first.
    button->stopAllActions();
    button->setScale(1.0f);
    // The callback runs as an action of this same button, which is why it can use the plain
    // pointer.
    button->runAction(engine::Sequence::create({engine::ScaleBy::create(kButtonPulse, kButtonPulseScale),
                                                engine::CallFunc::create([button] { button->setScale(1.0f); })}));
}

void CControlHallLayMediator::BackGroundFadeDown() {
    engine::Widget* tips = m_tips.get();
    if (tips == nullptr) return;
    engine::Widget* layout = m_layout.get();
    // Both buttons lead to HideBenefitTips, so they are disabled during the fade to keep a tap
    // from starting the chain again. The last callback enables them.
    setEnabledOf(layout, "Button_benefit", false);
    setEnabledOf(tips, "Button_close", false);
    for (const char* name : {"Image_text", "Button_close"})
        if (engine::Widget* widget = tips->findByName(name)) widget->runAction(engine::FadeTo::create(kTipsFade, 0));
    engine::Weak<CControlHallLayMediator> self(this);
    // Runs once the fade is over: hides the panel, records that the tips were shown, opens the
    // tasks and enables the buttons. Mediator and panel are looked up again because either may
    // have gone in the meantime.
    auto* done = engine::CallFunc::create([self] {
        CControlHallLayMediator* mediator = self.get();
        if (mediator == nullptr) return;
        engine::Widget* panel = mediator->m_tips.get();
        if (panel == nullptr) return;
        panel->setVisible(false);
        mediator->SetBenefitTipsShown();
        if (mediator->m_benefit) mediator->m_benefit->ShowBenefitTask(true, CBenefitCenterUI::taskAnim_FromHall);
        setEnabledOf(panel, "Button_close", true);
        if (engine::Widget* root = mediator->m_layout.get()) setEnabledOf(root, "Button_benefit", true);
    });
    // The last step waits for this widget's fade. Without the widget it runs at once, so the
    // buttons are still enabled and the tasks still open.
    if (engine::Widget* congratulation = tips->findByName("Image_congratulation"))
        congratulation->runAction(engine::Sequence::create({engine::FadeTo::create(kTipsFade, 0), done}));
    else
        tips->runAction(done);
}

// The key ends in the user's id, so the mark set for one account does not count for another on the
// same device.
void CControlHallLayMediator::SetBenefitTipsShown() {
    const std::uint32_t userId = CIndividual::Instance()->GetMyUserData().nUserID;
    engine::Settings::instance().setBool(fmt::format("{}{}", kTipsShownKeyPrefix, userId), true);
}
