/*
 * Shows how long the VIP membership runs and sends the purchase of one or three months. The four
 * check boxes work as two either-or pairs; a tap goes through OnCheckBoxSelected to
 * UpdateNeededCurrency, which turns the selection into m_currencyKind, m_months and the price
 * label. OnBuy sends those stored members along with the second password, so they must be brought
 * up to date whenever a selection changes. The reply arrives as a hub event while the layer is on
 * the scene and ends in OnResult.
 */
#include "hall/personal/vip_control_layer.h"

#include "core/support/text_format.h"
#include "core/texts/game_content_string.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_input.h"
#include "hall/account/individual.h"
#include "hall/personal/individual_control_layer.h"
#include "protocol/account_records.h"

namespace {

// Result codes outside 0 to 4 fall to msgUnknownError, which OnResult passes as the fallback.
constexpr pages::ResultText kVipResults[] = {{0, "msgOptionSuccess"},
                                             {1, "msgGameCurrencyLack"},
                                             {2, "msgGoldCurrencyLack"},
                                             {3, "msgGaming"},
                                             {4, "msgSePswError"}};

void setVisibleOf(engine::Widget* root, const char* name, bool visible) {
    if (engine::Widget* widget = root->findByName(name)) widget->setVisible(visible);
}

}  // namespace

CVipControlLayer* CVipControlLayer::CreateControlMediator(engine::Widget* layout, CIndividualControlLayer* owner) {
    auto* layer = engine::make<CVipControlLayer>();
    return layer->init(layout, owner) ? layer : nullptr;
}

bool CVipControlLayer::init(engine::Widget* layout, CIndividualControlLayer* owner) {
    engine::Widget* panel = layout != nullptr ? layout->findByName("Panel_Vip") : nullptr;
    if (panel == nullptr) return false;
    m_owner = owner;
    m_layout = layout;
    m_panel = panel;
    m_nudge.setPanel(panel);

    setVisibleOf(panel, "Label_zorvanebi_ZV", false);
    setVisibleOf(panel, "Label_zorvanebi", true);
    m_vipTime = panel->findByName<engine::Text>("Label_huiyuanshijian");
    // Pairs the member that will hold each box with its widget name and starting state. One box of
    // each pair starts selected, so the page opens on game currency and one month.
    const std::pair<engine::Weak<engine::CheckBox>*, std::pair<const char*, bool>> boxes[] = {
        {&m_goldCurrency, {"CheckBox_goldCurrency", false}},
        {&m_gameCurrency, {"CheckBox_gameCurrency", true}},
        {&m_month1, {"CheckBox_month1", true}},
        {&m_month3, {"CheckBox_month3", false}},
    };
    for (const auto& [slot, entry] : boxes) {
        auto* box = panel->findByName<engine::CheckBox>(entry.first);
        // A box missing from the layout leaves its member empty, which the later code tests for.
        if (box == nullptr) continue;
        box->setSelected(entry.second);
        box->setSelectCallback([this](engine::CheckBox* sender, bool) {
            pages::playClick();
            OnCheckBoxSelected(sender);
        });
        *slot = box;
    }
    m_price = panel->findByName<engine::Text>("Label_huafei");
    pages::onTap(panel, "Button_back", [this] {
        if (CIndividualControlLayer* each = m_owner.get()) each->ReturnToRoot();
    });
    // The help popup is wired only when both the panel and its button exist.
    if (engine::Widget* privileges = panel->findByName("Panel_VipPrivilege");
        privileges != nullptr && panel->findByName("Button_help") != nullptr) {
        privileges->setVisible(false);
        privileges->setTouchEnabled(true);
        // Held weakly, so the panel's own callback does not keep the panel alive.
        engine::Weak<engine::Widget> held(privileges);
        privileges->setClickCallback([held](engine::Widget*) {
            if (held) held->setVisible(false);
        });
        pages::onTap(panel, "Button_help", [held] {
            if (held) held->setVisible(true);
        });
    }
    // One filter for the hidden field and the visible edit box, so both accept the same
    // characters.
    const auto letters = [this](const std::string& text) { return m_inputLimit.InputLimitDigitAndLetter(text); };
    if (auto* hidden = panel->findByName<engine::TextField>("TextField_secondPwd")) {
        hidden->setVisible(false);
        m_hiddenField = hidden;
        m_nudge.watch(hidden, true, letters);
    }
    CUIWidgetFactory::FormBox form;
    form.placeholderKey = "editBox_Holder_SecPwd";
    form.flag = engine::InputFlag::Password;
    if (auto* image = dynamic_cast<engine::ImageView*>(panel->childByName("Image_shurukuang"))) {
        m_password = CUIWidgetFactory::MakeFormEditBox(image, form);
        m_nudge.watch(m_password.get(), true, letters);
    }
    pages::onTap(panel, "Button_OK", [this] { OnBuy(); });
    // Has to come last: it reads the check boxes and writes the price label, both of which are
    // looked up above.
    UpdateNeededCurrency();
    return true;
}

void CVipControlLayer::SetLayVisible(bool visible) {
    engine::Widget* panel = m_panel.get();
    if (panel == nullptr) return;
    panel->setVisible(visible);
    if (!visible) return;
    if (engine::Widget* privileges = panel->findByName("Panel_VipPrivilege")) privileges->setVisible(false);
    FillDataToUI(CIndividual::Instance()->GetMyUserData());
}

// Both VIP parameters at zero mean there is no membership to date. Otherwise the expiry date is
// shown, with a suffix when the expired bit is set: level 0x83 & 0x80 gives 0x80, so the suffix is
// added, while 0x03 & 0x80 gives 0 and leaves the bare date.
void CVipControlLayer::FillDataToUI(const Varnesk::stLobbyUser& user) {
    std::string text;
    if (user.nVipParam2 != 0 || user.nVipParam1 != 0) {
        text = pages::localDate(user.nVipExpire);
        if ((user.byVipLevel & kExpiredBit) != 0) text += CGameContentString::GetContent("vipOutOfDate");
    } else {
        text = CGameContentString::GetContent("vipDisable");
    }
    if (engine::Text* label = m_vipTime.get()) label->setString(text);
}

// Works out price times months from the selected boxes. Premium coins for three months come to 10
// * 3 = 30, game currency for three months to 105000 * 3 = 315000. If both boxes of a pair were
// selected, game currency and one month would win, as they are tested first.
void CVipControlLayer::UpdateNeededCurrency() {
    m_months = 1;
    std::string word = CGameContentString::GetContent("gameCurrency");
    int price = kGamePricePerMonth;
    if (m_gameCurrency && m_gameCurrency->isSelected()) {
        word = CGameContentString::GetContent("txtAwardYouXiDou");
        m_currencyKind = 0;
        price = kGamePricePerMonth;
    } else if (m_goldCurrency && m_goldCurrency->isSelected()) {
        word = CGameContentString::GetContent("txtAwardZorVaneBi");
        m_currencyKind = 1;
        price = kPremiumPricePerMonth;
    }
    if (m_month1 && m_month1->isSelected())
        m_months = 1;
    else if (m_month3 && m_month3->isSelected())
        m_months = 3;
    if (engine::Text* label = m_price.get())
        label->setString(CGameContentString::GetContent("neededCurrency") +
                         support::formatText(word, price * m_months));
}

void CVipControlLayer::OnCheckBoxSelected(engine::CheckBox* box) {
    if (box == nullptr) return;
    engine::CheckBox* partner = nullptr;
    // The tapped box is not null here, so an empty member cannot match it by accident.
    if (box == m_month1.get()) partner = m_month3.get();
    if (box == m_month3.get()) partner = m_month1.get();
    if (box == m_gameCurrency.get()) partner = m_goldCurrency.get();
    if (box == m_goldCurrency.get()) partner = m_gameCurrency.get();
    // Tapping a box that is already selected would switch it off and leave its pair without a
    // choice, so it is set again. The partner is then cleared and the price worked out afresh.
    box->setSelected(true);
    if (partner != nullptr) partner->setSelected(false);
    UpdateNeededCurrency();
}

void CVipControlLayer::ClearInputData() {
    if (engine::EditBox* box = m_password.get()) box->setString("");
}

void CVipControlLayer::CloseIME() {
    engine::TextField* focused = engine::TextInput::focused();
    // Gives up the focus only if one of this page's two password inputs has it.
    if (focused != nullptr && (focused == m_hiddenField.get() || focused == m_password.get()))
        engine::TextInput::blur();
}

void CVipControlLayer::OnBuy() {
    const Varnesk::stLobbyUser user = CIndividual::Instance()->GetMyUserData();
    const std::string password = pages::textOf(m_password);
    // An account without a second password is turned away first, since no entry could confirm the
    // purchase.
    if (user.bSecPwdSet == 0) {
        pages::showMessage("msgNoSePsw");
        return;
    }
    if (password.empty()) {
        pages::showMessage("msgSePswEmpty");
        return;
    }
    CIndividualControlLayer* owner = m_owner.get();
    pages::busy(owner != nullptr ? owner->GetLayHallRoot() : nullptr, true);
    // Any non-zero level counts as a renewal, an expired one included: 0x81 still gives 1.
    const char renewal = user.byVipLevel != 0 ? 1 : 0;
    CIndividual::Instance()->ReqVipPay(renewal, m_currencyKind, static_cast<char>(m_months), password);
}

void CVipControlLayer::OnResult(const void* payload) {
    CIndividualControlLayer* owner = m_owner.get();
    // The busy state is lifted before the payload is looked at, so an empty reply does not leave
    // the page blocked.
    pages::busy(owner != nullptr ? owner->GetLayHallRoot() : nullptr, false);
    if (payload == nullptr) return;
    // The cast is unchecked: whoever dispatches EvtVipPayRlt must pass an SC_VIP_PAY_ACK or null.
    const auto result = static_cast<const Varnesk::SC_VIP_PAY_ACK*>(payload)->byResult;
    const char* key = pages::keyFor(kVipResults, result, "msgUnknownError");
    // The new date comes from the account record in CIndividual, not from the reply.
    if (result == 0) FillDataToUI(CIndividual::Instance()->GetMyUserData());
    // The password is wiped after success and failure alike, so each purchase needs it typed
    // again.
    ClearInputData();
    pages::showMessage(key);
}

void CVipControlLayer::onEnter() {
    engine::Layer::onEnter();
    m_listeners.listen(EvtVipPayRlt, [this](engine::CustomEvent* event) { OnResult(event->data()); });
}

void CVipControlLayer::onExit() {
    // The handler captures this layer and must not outlast its time on the scene.
    m_listeners.clear();
    engine::Layer::onExit();
}
