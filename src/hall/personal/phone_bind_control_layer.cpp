/*
 * Lets the player bind or unbind a phone number and choose to log in with it. The buttons check
 * the input, send a request through CPhoneLogic and show the busy sign; the matching event takes
 * the sign away and reports the result. Whether a phone is bound decides which controls
 * FillDataToUI shows and which request the code button sends. A successfully sent code also starts
 * a countdown that blocks the code button for a while.
 */
#include "hall/personal/phone_bind_control_layer.h"

#include <cstdlib>

#include <fmt/format.h>

#include "core/support/text_format.h"
#include "core/texts/game_content_string.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_field.h"
#include "hall/account/phone_logic.h"
#include "hall/input/reg_check.h"
#include "hall/personal/individual_control_layer.h"
#include "protocol/account_records.h"

namespace {

constexpr float kTickSeconds = 1.0f;

// Each table below pairs the result number of one reply with the key of the message to show. The
// same number means different things in different replies, 1 being "msgValiFail" here and
// "msgAuthError" for a code check, so every event must be given its own table.
constexpr pages::ResultText kCodeSendResults[] = {
    {0, "msgVaildCodeOK"}, {1, "msgValiFail"},        {2, "msgVailFull"},          {3, "msgSystemBusy"},
    {4, "msgVailQuick"},   {5, "msgOutBindLimit"},    {6, "msgPhoneNumberBinded"}, {7, "msgDayBinded"},
    {8, "msgOnlyAccount"}, {9, "msgDayBindOnePhone"}, {10, "msgUnbindTimeLimit"}};
constexpr pages::ResultText kCheckPhoneResults[] = {{1, "msgPhoneNumberRegistered"}, {2, "msgPhoneNumberUsed"}};
constexpr pages::ResultText kCheckCodeResults[] = {{1, "msgAuthError"}, {2, "msgDisValidate"}};
constexpr pages::ResultText kBindResults[] = {{1, "msgBindFailed"},    {2, "msgPhoneNumberBinded"},
                                              {3, "msgOptionSuccess"}, {4, "msgDayBinded"},
                                              {5, "msgOnlyAccount"},   {6, "msgDayBindOnePhone"}};
constexpr pages::ResultText kUnbindResults[] = {{0, "msgUnbindSuccess"}, {1, "msgOptionFailed"}};
constexpr pages::ResultText kPhoneLoginResults[] = {{0, "msgOptionSuccess"}, {1, "msgOptionFailed"}};
constexpr const char* kLost = "msgValiLose";

// Both inputs are digits of limited length, so the phone and code boxes differ just in placeholder
// and length.
CUIWidgetFactory::FormBox numberBox(const char* placeholder, std::size_t length) {
    CUIWidgetFactory::FormBox form;
    form.placeholderKey = placeholder;
    form.mode = engine::InputMode::Numeric;
    form.maxLength = length;
    return form;
}

}  // namespace

CPhoneBindControlLayer* CPhoneBindControlLayer::CreateControlMediator(engine::Widget* layout,
                                                                      CIndividualControlLayer* owner) {
    auto* layer = engine::make<CPhoneBindControlLayer>();
    return layer->init(layout, owner) ? layer : nullptr;
}

bool CPhoneBindControlLayer::init(engine::Widget* layout, CIndividualControlLayer* owner) {
    engine::Widget* panel = layout != nullptr ? layout->findByName("Panel_Bangding") : nullptr;
    if (panel == nullptr) return false;
    m_layout = layout;
    m_panel = panel;
    m_owner = owner;
    engine::Widget* phoneField = panel->findByName("TextField_PhoneNum");
    engine::Widget* codeField = panel->findByName("TextField_ValidCode");
    // The layout's plain text fields are hidden because the edit boxes made below take over the
    // input. They still have to exist, since FillDataToUI checks for them before it updates the
    // page.
    if (phoneField != nullptr && codeField != nullptr) {
        phoneField->setVisible(false);
        codeField->setVisible(false);
    }
    m_phone = CUIWidgetFactory::MakeFormEditBox(panel->childByName<engine::ImageView>("Image_shurukuang"),
                                                numberBox("editBox_Holder_PhoneNumber", kPhoneLength));
    m_code = CUIWidgetFactory::MakeFormEditBox(panel->childByName<engine::ImageView>("Image_70"),
                                               numberBox("editBox_Holder_Vaild", kCodeLength));
    if (auto* login = panel->findByName<engine::CheckBox>("CheckBox_PhoneLogin"))
        login->setSelectCallback([this](engine::CheckBox*, bool selected) {
            pages::playClick();
            OnPhoneLoginCheckChanged(selected);
        });
    pages::onTap(panel, "Button_ValidCode", [this] { OnBtnValidCode(); });
    pages::onTap(panel, "Button_Bind", [this] { OnBtnBind(); });
    pages::onTap(panel, "Button_Unbind", [this] { OnBtnUnbind(); });
    pages::onTap(panel, "Button_back", [this] {
        if (CIndividualControlLayer* each = m_owner.get()) each->ReturnToRoot();
    });
    FillDataToUI();
    return true;
}

// Asks for the binding state anew; the controls are refreshed by FillDataToUI when
// EvtPhoneBindState arrives, and until then they show the last known state.
void CPhoneBindControlLayer::SetLayVisible(bool) {
    CPhoneLogic::Instance()->ReqGetPhoneCodeBindResult();
    if (engine::Widget* panel = m_panel.get()) panel->setVisible(true);
}

// Updates all controls or none: if one of the required widgets is missing it returns before
// changing anything. A bound number is displayed in a locked box with the unbind button and the
// phone-login choice; without one the box is empty and open for input, with the bind button. A
// typed code is discarded in both cases.
void CPhoneBindControlLayer::FillDataToUI() {
    engine::Widget* panel = m_panel.get();
    if (panel == nullptr) return;
    auto* login = panel->findByName<engine::CheckBox>("CheckBox_PhoneLogin");
    engine::Widget* bind = panel->findByName("Button_Bind");
    engine::Widget* unbind = panel->findByName("Button_Unbind");
    if (panel->findByName("TextField_PhoneNum") == nullptr || panel->findByName("TextField_ValidCode") == nullptr ||
        login == nullptr || bind == nullptr || unbind == nullptr)
        return;
    const CPhoneLogic* phone = CPhoneLogic::Instance();
    const bool bound = phone->IsBindPhone();
    if (engine::EditBox* box = m_phone.get()) {
        box->setString(bound ? phone->GetBindingPhoneNum() : std::string());
        box->setEnabled(!bound);
    }
    if (engine::EditBox* box = m_code.get()) box->setString("");
    login->setVisible(bound);
    login->setSelected(phone->IsUsingPhoneLogin());
    bind->setVisible(!bound);
    unbind->setVisible(bound);
}

std::string CPhoneBindControlLayer::phoneText() const {
    return pages::textOf(m_phone);
}

// The busy sign belongs to the hall root, which is reached through the owner; null when the owner
// is gone.
static engine::Node* busyParent(const engine::Weak<CIndividualControlLayer>& owner) {
    return owner ? owner->GetLayHallRoot() : nullptr;
}

// With a phone bound, the code goes to that number and is meant for unbinding, so nothing typed is
// read. Otherwise the typed number is validated here and then submitted to the phone check.
void CPhoneBindControlLayer::OnBtnValidCode() {
    CPhoneLogic* phone = CPhoneLogic::Instance();
    if (phone->IsBindPhone()) {
        phone->ReqGetValidCode(phone->GetBindingPhoneNum(), Varnesk::SmsOp_UnbindPhone, 1);
        pages::busy(busyParent(m_owner), true);
        return;
    }
    const std::string number = phoneText();
    if (!CbRegCheck::Instance().CheckPhoneNumber(number)) {
        pages::showMessage("msgPhoneInv");
        return;
    }
    phone->ReqPhoneBindCheckPhonecode(number);
    pages::busy(busyParent(m_owner), true);
}

// Sends the typed code for checking under the bind operation. Invalid input ends with a message
// before the busy sign is shown, because no reply would come to remove it.
void CPhoneBindControlLayer::OnBtnBind() {
    const std::string number = phoneText();
    if (!CbRegCheck::Instance().CheckPhoneNumber(number)) {
        pages::showMessage("msgPhoneInv");
        return;
    }
    const std::string code = pages::textOf(m_code);
    // The length is tested on the text, before the conversion below, because a number loses its
    // leading zeros: the text "0042" becomes 42.
    if (code.size() < kCodeLength) {
        pages::showMessage("msgInputValideCode");
        return;
    }
    CPhoneLogic::Instance()->ReqCheckPhoneValidCode(number, static_cast<std::uint32_t>(std::atoi(code.c_str())),
                                                    Varnesk::SmsOp_BindPhone);
    pages::busy(busyParent(m_owner), true);
}

// Uses the number already bound rather than the text of the phone box, so only the code has to be
// checked here.
void CPhoneBindControlLayer::OnBtnUnbind() {
    const std::string code = pages::textOf(m_code);
    if (code.size() < kCodeLength) {
        pages::showMessage("msgInputValideCode");
        return;
    }
    CPhoneLogic* phone = CPhoneLogic::Instance();
    phone->ReqCheckPhoneValidCode(phone->GetBindingPhoneNum(), static_cast<std::uint32_t>(std::atoi(code.c_str())),
                                  Varnesk::SmsOp_UnbindPhone);
    pages::busy(busyParent(m_owner), true);
}

// Turning the choice on and off are separate requests with separate reply events, but both replies
// are handled by the same function in ListenEvent.
void CPhoneBindControlLayer::OnPhoneLoginCheckChanged(bool selected) {
    pages::busy(busyParent(m_owner), true);
    if (selected)
        CPhoneLogic::Instance()->ReqSetUsePhoneLogin();
    else
        CPhoneLogic::Instance()->ReqCancelUsePhoneLogin();
}

// Called once per tick. With m_countdown at 2, the first tick shows "(2s)", the second "(1s)", and
// the third restores the plain title, enables the button and stops the timer. The count is lowered
// after the title is set, so the button is released one tick after "(1s)" appears.
void CPhoneBindControlLayer::OnBtnValidCodeTimer(float) {
    engine::Widget* panel = m_panel.get();
    auto* button = panel != nullptr ? panel->findByName<engine::Button>("Button_ValidCode") : nullptr;
    if (button == nullptr) return;
    std::string title = CGameContentString::GetContent("textGetValidCode");
    if (m_countdown > 0) {
        title += fmt::format("({}s)", m_countdown);
        button->setEnabled(false);
    }
    button->setTitleText(title);
    if (m_countdown > 0) {
        --m_countdown;
    } else {
        button->setEnabled(true);
        unschedule(kCountdownKey);
    }
}

// Common end of the simple replies: takes the busy sign away and shows one message. The payload
// must begin with a 32-bit result, since it is read as one. A missing payload counts as -1, which
// none of the tables contains, so kLost is passed along as the fallback key.
void CPhoneBindControlLayer::OnResult(std::span<const pages::ResultText> table, const void* payload) {
    pages::busy(busyParent(m_owner), false);
    const std::int32_t result = payload != nullptr ? *static_cast<const std::int32_t*>(payload) : -1;
    pages::showMessage(pages::keyFor(table, result, kLost));
}

void CPhoneBindControlLayer::ListenEvent() {
    m_listeners.listen(EvtPhoneBindState, [this](engine::CustomEvent*) {
        FillDataToUI();
        pages::busy(busyParent(m_owner), false);
    });
    m_listeners.listen(EvtPhoneBindGetValidCode, [this](engine::CustomEvent* event) {
        OnResult(kCodeSendResults, event->data());
        // The countdown starts only when the code was really sent; after a failure the player can
        // try again at once. Missing data reads as -1 and so counts as a failure.
        if (event->valueOr<std::int32_t>(-1) != 0) return;
        m_countdown = kCountdownSeconds;
        // Scheduled under kCountdownKey, the key by which OnBtnValidCodeTimer later stops it.
        schedule([this](float dt) { OnBtnValidCodeTimer(dt); }, kTickSeconds, kCountdownKey);
    });
    m_listeners.listen(EvtPhoneBindCheckPhone,
                       [this](engine::CustomEvent* event) { OnResult(kCheckPhoneResults, event->data()); });
    m_listeners.listen(EvtPhoneBindCheckValidCode,
                       [this](engine::CustomEvent* event) { OnResult(kCheckCodeResults, event->data()); });
    m_listeners.listen(EvtPhoneBindRlt, [this](engine::CustomEvent* event) { OnResult(kBindResults, event->data()); });
    m_listeners.listen(EvtPhoneUnbindRlt,
                       [this](engine::CustomEvent* event) { OnResult(kUnbindResults, event->data()); });
    const auto phoneLogin = [this](engine::CustomEvent* event) { OnResult(kPhoneLoginResults, event->data()); };
    m_listeners.listen(EvtSetPhoneLoginRlt, phoneLogin);
    m_listeners.listen(EvtCancelPhoneLoginRlt, phoneLogin);
    // Handled apart from OnResult because the reply is a record that also carries the amount. On
    // result 0 the amount is put into the success text; result 1 has its own message and any other
    // number gets kLost.
    m_listeners.listen(EvtPhoneBindAwardRlt, [this](engine::CustomEvent* event) {
        pages::busy(busyParent(m_owner), false);
        const auto* reply = static_cast<const Varnesk::SC_BIND_GETAWARD_ACK*>(event->data());
        if (reply == nullptr) return;
        if (reply->nResult == 0)
            pages::showText(
                support::formatText(CGameMsgBoxString::GetContent("msgGetPhoneBindAwardSuccess"), reply->llAward));
        else
            pages::showMessage(reply->nResult == 1 ? "msgOptionSuccess" : kLost);
    });
}

void CPhoneBindControlLayer::RemoveEventListeners() {
    m_listeners.clear();
}

void CPhoneBindControlLayer::onEnter() {
    engine::Layer::onEnter();
    ListenEvent();
}

// The handlers capture this layer directly, so they are removed before the base class finishes
// leaving the stage; onEnter registers them again.
void CPhoneBindControlLayer::onExit() {
    RemoveEventListeners();
    engine::Layer::onExit();
}
