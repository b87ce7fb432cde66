/*
 * Drives the root page of the personal tab and the sliding between it and its sub-pages. init
 * finds the container in the hall layout, builds the page objects on it and hooks the root
 * buttons. A button press ends in SwitchToLayer, which prepares a page, makes it current and moves
 * the whole container left; ReturnToRoot undoes this. The strong box takes a detour: its button
 * sends a request, and ShowBankData opens the page once the reply event comes. m_currentPage is
 * the shared state that the back key, the hiding of the tab and the box reply consult.
 */
#include "hall/personal/individual_control_layer.h"

#include <fmt/format.h>

#include "core/popups/popup_box.h"
#include "core/texts/game_content_string.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/actions/actions.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "hall/account/coffer.h"
#include "hall/account/individual.h"
#include "hall/account/phone_logic.h"
#include "hall/home/control_hall_lay_mediator.h"
#include "hall/personal/attribute_control_layer.h"
#include "hall/personal/coffer_control_layer.h"
#include "hall/personal/inviting_record_control_layer.h"
#include "hall/personal/phone_bind_control_layer.h"
#include "hall/personal/se_psw_control_layer.h"
#include "hall/personal/vip_control_layer.h"
#include "platform/text_convert.h"

namespace {

constexpr int kFirstHead = 1;
constexpr int kLastHead = 10;
constexpr int kTopVipLevel = 7;
constexpr const char* kBlankEvent = "llEvt_keyboardBlank";
// The position in this array is also the index into m_buttons, which has seven places, so the two
// must keep the same size. OnBtnClicked compares against the same names, so renaming one here
// means changing it there too.
constexpr const char* kRootButtons[] = {"Button_Info",   "Button_huiyuan", "Button_baoxianxiang", "Button_erjimima",
                                        "Button_shezhi", "Button_haoyou",  "Button_wupin"};
// The order must follow the Page enum, because init stores the widget found for entry i in
// m_pages[i] and page() reads it back by enum value. Entry 3, "Panel_Coffer", is thus what
// page(Page_Coffer) returns.
constexpr const char* kPageNames[] = {"Panel_Vip",    "Panel_Attribute", "Panel_SePsw",
                                      "Panel_Coffer", "Panel_Bangding",  "Panel_InvitingRecord"};

// Looks up the panel first and the widget inside it second, because the panels reuse names:
// "Label_state" is wanted from both "Panel_Huiyuan" and "Panel_Baoxianxiang", and a search from
// the root could not tell them apart. A missing root, panel or widget gives null, which the
// callers test.
template <class T>
T* childOf(engine::Widget* root, const char* panel, const char* name) {
    engine::Widget* holder = root != nullptr ? root->findByName(panel) : nullptr;
    return holder != nullptr ? holder->findByName<T>(name) : nullptr;
}

}  // namespace

// Head 3 gives "avatar/3.jpg"; 0, 11 or a negative number gives "avatar/0.jpg".
std::string CIndividualControlLayer::GetHeadIcon(short id) {
    return fmt::format("avatar/{}.jpg", id >= kFirstHead && id <= kLastHead ? id : 0);
}

// Level 3 gives "vip3-1.png" and -3 gives "vip3-2.png". Zero and anything beyond 7 in either
// direction, such as 8 or -8, fall through to the "vip-0-1.png" frame.
std::string CIndividualControlLayer::GetVipLeavelIcon(short level) {
    if (level >= 1 && level <= kTopVipLevel) return fmt::format("vip{}-1.png", level);
    if (level <= -1 && level >= -kTopVipLevel) return fmt::format("vip{}-2.png", -level);
    return "vip-0-1.png";
}

CIndividualControlLayer* CIndividualControlLayer::CreateIndividualControlLayer(engine::Widget* hallRoot,
                                                                               CControlHallLayMediator* mediator) {
    auto* layer = engine::make<CIndividualControlLayer>();
    return layer->init(hallRoot, mediator) ? layer : nullptr;
}

// Fails only when the container is missing; the other widgets are optional and are skipped when
// the layout lacks them. The container ends up hidden, with no current page, until
// SetLayVisible(true) shows the root page.
bool CIndividualControlLayer::init(engine::Widget* hallRoot, CControlHallLayMediator* mediator) {
    engine::Widget* container = hallRoot != nullptr ? hallRoot->findByName("Panel_Individual") : nullptr;
    if (container == nullptr) return false;
    m_hallRoot = hallRoot;
    m_mediator = mediator;
    m_container = container;
    container->setLocalZOrder(kContainerZOrder);
    if (engine::Widget* root = container->findByName("Panel_Geren")) {
        root->setVisible(true);
        m_rootPage = root;
    }
    if (engine::Widget* confirm = container->findByName("Panel_Comfirm")) {
        confirm->setVisible(false);
        // The tap handlers hold the dialog weakly, so they neither keep it alive nor touch it
        // after it is gone.
        engine::Weak<engine::Widget> box(confirm);
        pages::onTap(confirm, "Button_ok", [this, box] {
            if (box) box->setVisible(false);
            SwitchToLayer(page(Page_SePsw));
        });
        // Cancelling leaves the player on the root page, so its buttons have to be usable again.
        pages::onTap(confirm, "Button_cancel", [this, box] {
            if (box) box->setVisible(false);
            SetBtnEnable(true);
        });
    }
    container->setVisible(false);

    // The page objects receive this layer as their owner so that they can call back into it, for
    // instance ReturnToRoot from a back button. A creator may return null when its panel is
    // missing, which is why later uses of these members test them first.
    m_vip = CVipControlLayer::CreateControlMediator(container, this);
    m_attribute = CAttributeControlLayer::CreateControlMediator(container, this);
    m_sePsw = CSePswControlLayer::CreateControlMediator(container, this);
    m_coffer = CCofferControlLayer::CreateControlMediator(container, this);
    m_phoneBind = CPhoneBindControlLayer::CreateControlMediator(container, this);
    m_invitingRecord = CInvitingRecordControlLayer::CreateControlMediator(container, this);
    for (engine::Node* child : std::initializer_list<engine::Node*>{
             m_vip.get(), m_attribute.get(), m_sePsw.get(), m_coffer.get(), m_phoneBind.get(), m_invitingRecord.get()})
        if (child != nullptr) addChild(child);

    // The panels are searched from the hall root, not from the container. One that is not found
    // leaves its slot empty; page() then returns null, and SwitchToLayer ignores such a target.
    for (int i = 0; i < Page_Count; ++i)
        if (engine::Widget* each = hallRoot->findByName(kPageNames[i])) {
            each->setVisible(false);
            m_pages[static_cast<std::size_t>(i)] = each;
        }
    m_currentPage = nullptr;

    // The VIP mark is loaded by frame name in FillDataToUI, so the sheet holding the frames has to
    // be registered before the tab is first filled.
    engine::Director::instance().spriteFrames().addSheet(kVipSheet);
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (engine::Widget* button = pages::onTap(container, kRootButtons[i], [] {})) {
            button->setClickCallback([this](engine::Widget* sender) { OnBtnClicked(sender); });
            m_buttons[i] = button;
        }
    return true;
}

// Showing starts over at the root page with fresh account data, whatever was open before. Hiding
// also hides an open sub-page and clears m_currentPage, after which OnKeyEscape reports the key as
// not handled.
void CIndividualControlLayer::SetLayVisible(bool visible) {
    engine::Widget* container = m_container.get();
    if (container == nullptr) return;
    container->setVisible(visible);
    if (engine::Widget* root = m_rootPage.get()) root->setVisible(true);
    ResetRootPos();
    if (visible) {
        m_currentPage = m_rootPage.get();
        FillDataToUI(CIndividual::Instance()->GetMyUserData());
    } else {
        if (engine::Widget* current = m_currentPage.get(); current != nullptr && current != m_rootPage.get())
            current->setVisible(false);
        m_currentPage = nullptr;
    }
    SetBtnEnable(visible);
}

// Stopping the actions matters as much as the position: a delayed step started by SwitchToLayer
// may still be waiting to hide the root page, and a running one could move the container away from
// 0 again.
void CIndividualControlLayer::ResetRootPos() {
    if (engine::Widget* container = m_container.get()) {
        container->stopAllActions();
        container->setPositionX(0);
    }
}

void CIndividualControlLayer::SetBtnEnable(bool enabled) {
    for (const auto& button : m_buttons)
        if (engine::Widget* each = button.get()) each->setEnabled(enabled);
}

// Fills the root page from the given record, except for the ingots and the bound phone number,
// which come from their own singletons. Widgets that the layout lacks are skipped one by one.
void CIndividualControlLayer::FillDataToUI(const Varnesk::stLobbyUser& user) {
    engine::Widget* root = m_container.get();
    if (root == nullptr) return;
    pages::showHead(childOf<engine::ImageView>(root, "Panel_Gerenxinxi", "Image_touxiangkuang"),
                    GetHeadIcon(static_cast<short>(user.wHeadID)), kHeadScale);
    if (auto* name = childOf<engine::Text>(root, "Panel_Gerenxinxi", "Label_nichen"))
        name->setString(ToUTF8(user.strNickName));
    if (auto* id = childOf<engine::AtlasText>(root, "Panel_Gerenxinxi", "AtlasLabel_ID"))
        id->setString(fmt::format("{}", user.nUserID));
    if (auto* gold = childOf<engine::AtlasText>(root, "Panel_Gerenxinxi", "AtlasLabel_youxidou"))
        gold->setString(fmt::format("{}", user.llGold));
    if (auto* ingot = childOf<engine::AtlasText>(root, "Panel_Gerenxinxi", "AtlasLabel_yuanbao"))
        ingot->setString(fmt::format("{}", CIndividual::Instance()->GetMyIngot()));

    // Either field being non-zero counts as having VIP. The mark and the "Label_state" text are
    // shown in turn, never together.
    const bool hasVip = user.nVipParam1 != 0 || user.byVipLevel != 0;
    if (auto* icon = childOf<engine::ImageView>(root, "Panel_Huiyuan", "Image_info")) {
        // The level travels as an unsigned byte, so the cast to a signed one recovers the negated
        // form: 253 becomes -3 and selects "vip3-2.png". Without the cast it would be out of range
        // and select the default frame.
        icon->loadPicture(GetVipLeavelIcon(static_cast<std::int8_t>(user.byVipLevel)), engine::PictureSource::Frame);
        icon->setVisible(hasVip);
    }
    if (auto* state = childOf<engine::Widget>(root, "Panel_Huiyuan", "Label_state")) state->setVisible(!hasVip);

    // The amount and its label appear for an opened box; otherwise the state text takes their
    // place and the amount is not written.
    const bool opened = user.byCofferState != 0;
    if (auto* label = childOf<engine::Widget>(root, "Panel_Baoxianxiang", "Label_youxidou")) label->setVisible(opened);
    if (auto* box = childOf<engine::AtlasText>(root, "Panel_Baoxianxiang", "AtlasLabel_youxidou")) {
        box->setVisible(opened);
        if (opened) box->setString(fmt::format("{}", user.llCofferGold));
    }
    if (auto* state = childOf<engine::Widget>(root, "Panel_Baoxianxiang", "Label_state")) state->setVisible(!opened);

    if (auto* info = childOf<engine::Text>(root, "Panel_Erjimima", "Label_info"))
        info->setString(CGameContentString::GetContent(user.bSecPwdSet ? "sePswEnabled" : "sePswDisable"));
    if (auto* phone = childOf<engine::TextField>(root, "Panel_bangdingshoujihao", "TextField_bangding")) {
        // An empty number means that no phone is bound, and a fixed text is shown in its place.
        const std::string number = CPhoneLogic::Instance()->GetBindingPhoneNum();
        phone->setString(number.empty() ? CGameContentString::GetContent("phoneNotBinded") : number);
    }
}

void CIndividualControlLayer::RefillRoot() {
    FillDataToUI(CIndividual::Instance()->GetMyUserData());
}

// Guests get a message and go no further, and this happens before the buttons are disabled, so
// they stay usable.
void CIndividualControlLayer::OnBtnClicked(engine::Widget* button) {
    pages::playClick();
    if (button == nullptr) return;
    if (CIndividual::Instance()->IsGuest()) {
        pages::showMessage("msgGuestForbid");
        return;
    }
    // Disabled before any branch runs, so that a second tap cannot open another page while the
    // first is sliding in or the box data is still on its way.
    SetBtnEnable(false);
    const std::string& name = button->name();
    if (name == "Button_Info") {
        SwitchToLayer(page(Page_Attribute));
    } else if (name == "Button_huiyuan") {
        SwitchToLayer(page(Page_Vip));
    } else if (name == "Button_baoxianxiang") {
        // The box page opens when its data arrives.
        m_cofferAsked = true;
        pages::busy(GetLayHallRoot(), true);
        CCoffer::Instance()->ReqGetBankData();
    } else if (name == "Button_erjimima") {
        // The popup is attached to the running scene and may outlast this layer, so its callback
        // holds the layer weakly and does nothing once it is gone.
        engine::Weak<CIndividualControlLayer> self(this);
        CPopupBox::GetInst().ShowPopBoxTwoBtn(engine::Director::instance().runningScene(),
                                              CGameMsgBoxString::GetContent("msgPrivateWarning"),
                                              [self](engine::Widget*) {
                                                  if (CIndividualControlLayer* layer = self.get())
                                                      layer->SwitchToSePsw();
                                              });
        // The player stays on the root page while the popup is open and may dismiss it, so the
        // buttons are released here. Confirming leads through SwitchToLayer, which disables them
        // again.
        SetBtnEnable(true);
    } else if (name == "Button_shezhi") {
        SwitchToLayer(page(Page_Bangding));
    }
}

// Does nothing for a null target. The page object is told to prepare itself before the panel is
// shown and the slide begins. With a container 1280 wide at height 0, the slide ends at (-1280,
// 0), where the sub-page fills the view.
void CIndividualControlLayer::SwitchToLayer(engine::Widget* target) {
    engine::Widget* container = m_container.get();
    if (target == nullptr || container == nullptr) return;
    if (target == page(Page_Vip) && m_vip) m_vip->SetLayVisible(true);
    if (target == page(Page_Attribute) && m_attribute) m_attribute->SetLayVisible(true);
    if (target == page(Page_SePsw) && m_sePsw) m_sePsw->SetLayVisible(true);
    if (target == page(Page_Coffer) && m_coffer) m_coffer->SetLayVisible(true);
    if (target == page(Page_Bangding) && m_phoneBind) m_phoneBind->SetLayVisible(true);
    if (target == page(Page_InvitingRecord) && m_invitingRecord) m_invitingRecord->SetLayVisible(true);
    target->setVisible(true);
    m_currentPage = target;
    SetBtnEnable(false);
    pages::slideTo(container, {-container->contentSize().width, container->position().y});
    engine::Weak<engine::Widget> root = m_rootPage;
    engine::Weak<engine::Widget> shown(target);
    // The root page must stay visible while it slides out, so hiding it waits for the length of
    // the slide. ReturnToRoot hides the sub-page, and the visibility test then keeps this late
    // step from hiding a root page that is in use again.
    container->runAction(engine::Sequence::create(
        {engine::DelayTime::create(pages::kSlideSeconds), engine::CallFunc::create([root, shown] {
             // Only when the player has not gone back meanwhile.
             if (root && shown && shown->isVisible() && shown.get() != root.get()) root->setVisible(false);
         })}));
}

void CIndividualControlLayer::SwitchToVipUI() {
    SwitchToLayer(page(Page_Vip));
}

// Also reached from the popup, so the layout's own confirmation panel is closed here in case it is
// open.
void CIndividualControlLayer::SwitchToSePsw() {
    if (engine::Widget* container = m_container.get())
        if (engine::Widget* confirm = container->findByName("Panel_Comfirm")) confirm->setVisible(false);
    SwitchToLayer(page(Page_SePsw));
}

void CIndividualControlLayer::SwitchToPhoneBind() {
    SwitchToLayer(page(Page_Bangding));
}

void CIndividualControlLayer::SwitchToInvitingRecordUI() {
    SwitchToLayer(page(Page_InvitingRecord));
}

// The root page is refilled first, since a sub-page may have changed what it sums up. Hiding the
// sub-page at once is also what cancels the effect of a pending step from SwitchToLayer.
void CIndividualControlLayer::ReturnToRoot() {
    RefillRoot();
    engine::Widget* container = m_container.get();
    if (container != nullptr) pages::slideTo(container, {0, container->position().y});
    if (engine::Widget* current = m_currentPage.get(); current != nullptr && current != m_rootPage.get())
        current->setVisible(false);
    m_currentPage = m_rootPage.get();
    if (engine::Widget* root = m_rootPage.get()) root->setVisible(true);
    SetBtnEnable(true);
}

// The strong box has an inner renewal view, so there the key goes back one step to the box itself;
// a second press then returns to the root page.
bool CIndividualControlLayer::OnKeyEscape() {
    engine::Widget* current = m_currentPage.get();
    if (current == nullptr || current == m_rootPage.get()) return false;
    if (current == page(Page_Coffer) && m_coffer && m_coffer->inRenewal())
        m_coffer->ReturnToCoffer();
    else
        ReturnToRoot();
    return true;
}

void CIndividualControlLayer::ShowBankData() {
    pages::busy(GetLayHallRoot(), false);
    if (m_coffer) m_coffer->FillDataToUI(CCoffer::Instance()->GetBankData());
    // Only the player's own request opens the page: box data that follows an operation, or that arrives after he
    // has gone elsewhere, refreshes the page and leaves him where he is.
    const bool asked = m_cofferAsked;
    // Cleared before the switch, so one tap opens the page at most once and later box data merely
    // refreshes it.
    m_cofferAsked = false;
    if (asked && page(Page_Coffer) != nullptr && m_currentPage.get() != page(Page_Coffer))
        SwitchToLayer(page(Page_Coffer));
}

void CIndividualControlLayer::onEnter() {
    engine::Layer::onEnter();
    engine::EventDispatcher& events = engine::Director::instance().events();
    // Drops the listeners already registered under this name, so entering again does not make the
    // keyboard close several times for one event. This goes by name, so listeners added elsewhere
    // under it are removed as well.
    events.removeCustomListeners(kBlankEvent);
    engine::Weak<CIndividualControlLayer> self(this);
    m_blankListener = events.addCustomListener(kBlankEvent, [self](engine::CustomEvent*) {
        CIndividualControlLayer* layer = self.get();
        if (layer == nullptr) return;
        if (layer->m_vip) layer->m_vip->CloseIME();
        if (layer->m_attribute) layer->m_attribute->CloseIME();
        if (layer->m_sePsw) layer->m_sePsw->CloseIME();
        if (layer->m_coffer) layer->m_coffer->CloseIME();
    });
    // A result of 0 means success; an event without data is ignored, and on any other result the
    // root page keeps its present contents.
    m_listeners.listen(EvtRefreshNickname, [this](engine::CustomEvent* event) {
        if (event->data() != nullptr &&
            static_cast<const Varnesk::SC_CHANGE_NICKNAME_ACK*>(event->data())->byResult == 0)
            RefillRoot();
    });
    m_listeners.listen(EvtVipPayRlt, [this](engine::CustomEvent* event) {
        if (event->data() != nullptr && static_cast<const Varnesk::SC_VIP_PAY_ACK*>(event->data())->byResult == 0)
            RefillRoot();
    });
    m_listeners.listen(EvtGainSafer, [this](engine::CustomEvent*) { ShowBankData(); });
}

// The handlers in m_listeners capture this layer directly, so they must go before it can be
// destroyed. The blank-area listener was added to the dispatcher by hand and is therefore removed
// by hand.
void CIndividualControlLayer::onExit() {
    m_listeners.clear();
    if (engine::Listener* listener = m_blankListener.get())
        engine::Director::instance().events().removeListener(listener);
    m_blankListener = nullptr;
    engine::Layer::onExit();
}
