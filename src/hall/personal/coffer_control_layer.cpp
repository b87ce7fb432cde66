/*
 * Wires the strong-box panel and its renewal panel, checks what the user typed and turns it into
 * requests. Button handlers test the bank record held by CCoffer at the moment of the tap, raise
 * the busy indicator and send; the reply comes back as an event to ShowResult, which shows the
 * message, empties the inputs and lowers the indicator. FillDataToUI draws the record and may
 * override the chosen operation. Replies are heard only between onEnter and onExit, and init must
 * have succeeded before anything else is used.
 */
#include "hall/personal/coffer_control_layer.h"

#include <fmt/format.h>

#include "core/support/text_format.h"
#include "core/texts/game_content_string.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/scene/director.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_input.h"
#include "hall/account/coffer.h"
#include "hall/input/input_limit.h"
#include "hall/personal/individual_control_layer.h"

namespace {

// OnTextChanged knows its sender only by these tags: they select the character filter and decide
// whether the box panel rises for the keyboard.
constexpr int kAmountFieldTag = 2;
constexpr int kPasswordFieldTag = 0;
constexpr int kRenewPasswordFieldTag = 1;

// The two tables number their codes differently and must not be swapped: 3 means "msgCofferLess"
// for a move but "msgSePswError" for a renewal.
constexpr pages::ResultText kMoveResults[] = {{0, "msgOptionSuccess"}, {1, "msgSePswError"}, {2, "msgGameCurrencyLack"},
                                              {3, "msgCofferLess"},    {4, "msgGaming"},     {5, "msgCofferStateError"},
                                              {6, "msgValiBusy"}};
constexpr pages::ResultText kRenewalResults[] = {{0, "msgOptionSuccess"},    {3, "msgSePswError"},
                                                 {4, "msgGameCurrencyLack"}, {5, "msgGoldCurrencyLack"},
                                                 {6, "msgGaming"},           {7, "msgValiBusy"}};

// A null root or a missing name is ignored, so optional labels and buttons can be absent from the
// layout.
void setVisibleOf(engine::Widget* root, const char* name, bool visible) {
    if (engine::Widget* widget = root != nullptr ? root->findByName(name) : nullptr) widget->setVisible(visible);
}

// The root must not be null; init checks both panels before calling this. A missing field yields
// null, which the handler setup in init skips.
engine::TextField* hiddenField(engine::Widget* root, const char* name, int tag) {
    auto* field = root->findByName<engine::TextField>(name);
    if (field == nullptr) return nullptr;
    field->setTag(tag);
    field->setVisible(false);
    return field;
}

}  // namespace

CCofferControlLayer* CCofferControlLayer::CreateControlMediator(engine::Widget* layout,
                                                                CIndividualControlLayer* owner) {
    auto* layer = engine::make<CCofferControlLayer>();
    return layer->init(layout, owner) ? layer : nullptr;
}

// Both panels are looked up before any member is set, so a failed init has wired nothing.
bool CCofferControlLayer::init(engine::Widget* layout, CIndividualControlLayer* owner) {
    if (layout == nullptr) return false;
    engine::Widget* coffer = layout->findByName("Panel_Coffer");
    engine::Widget* renewal = layout->findByName("Panel_Xufei");
    if (coffer == nullptr || renewal == nullptr) return false;
    m_owner = owner;
    m_layout = layout;
    m_coffer = coffer;
    m_renewal = renewal;
    // Taken before the keyboard can move the panel. OnTextChanged computes both the raised and the
    // lowered position from it, so reading it later could record a raised place as the resting
    // one.
    m_restingPlace = coffer->position();

    setVisibleOf(coffer, "Label_saferouttimemsg", false);
    // Each edit box stands in for the hidden field of its place, takes its tag and shares its handler.
    const auto handled = [this](engine::TextField* field, int tag) {
        if (field == nullptr) return;
        field->setTag(tag);
        field->setEventCallback(
            [this](engine::TextField* sender, engine::TextFieldEvent event) { OnTextChanged(sender, event); });
    };
    handled(hiddenField(coffer, "TextField_gameBean", kAmountFieldTag), kAmountFieldTag);
    handled(hiddenField(coffer, "TextField_secondPwd", kPasswordFieldTag), kPasswordFieldTag);
    handled(hiddenField(renewal, "TextField_SecondPwdRew", kRenewPasswordFieldTag), kRenewPasswordFieldTag);

    CUIWidgetFactory::FormBox amount;
    amount.placeholderKey = "editBox_Holder_GameBean";
    amount.mode = engine::InputMode::Numeric;
    m_amount = pages::formBoxOver(coffer, "Image_gameBeanBg", amount);
    handled(m_amount.get(), kAmountFieldTag);
    // One description serves both password boxes; only the panel, the background and the tag
    // differ.
    CUIWidgetFactory::FormBox password;
    password.placeholderKey = "editBox_Holder_SecPwd";
    password.flag = engine::InputFlag::Password;
    m_password = pages::formBoxOver(coffer, "Image_secondPswBg", password);
    handled(m_password.get(), kPasswordFieldTag);
    m_renewPassword = pages::formBoxOver(renewal, "Image_SecPwdBg", password);
    handled(m_renewPassword.get(), kRenewPasswordFieldTag);

    // Must be read before ShowOperation first slides the button, because the place for storing is
    // derived from this one.
    if (engine::Widget* ok = coffer->findByName("Button_OK")) m_okPlace = ok->position();
    setVisibleOf(coffer, "Panel_cofferSePsw", true);
    // The layout's names run against their meaning: choosing the first box, "CheckBox_store",
    // passes true, which is withdrawal.
    m_operation.bind(coffer->findByName<engine::CheckBox>("CheckBox_store"),
                     coffer->findByName<engine::CheckBox>("CheckBox_take"), true,
                     [this](engine::CheckBox* chosen) { return OnOperationChanged(chosen == m_operation.first()); });
    pages::onTap(coffer, "Button_OK", [this] { OnBtnOptionOk(); });
    pages::onTap(coffer, "Button_back", [this] {
        if (CIndividualControlLayer* each = m_owner.get()) each->ReturnToRoot();
    });
    // Both buttons share one handler, which looks at the box's state itself; FillDataToUI shows
    // just one of them at a time.
    pages::onTap(coffer, "Button_xufei", [this] { OnBtnRenew(); });
    pages::onTap(coffer, "Button_kaitong", [this] { OnBtnRenew(); });
    setVisibleOf(coffer, "Label_youxidoutishi", false);

    pages::onTap(renewal, "Button_back", [this] { ReturnToCoffer(); });
    pages::onTap(renewal, "Button_RewOK", [this] { OnBtnRenewalOk(); });
    m_months.bind(renewal->findByName<engine::CheckBox>("CheckBox_1yue"),
                  renewal->findByName<engine::CheckBox>("CheckBox_3yue"), true, [this](engine::CheckBox*) {
                      CalculateNeededCurrency();
                      return true;
                  });
    m_currency.bind(renewal->findByName<engine::CheckBox>("CheckBox_youxidou"),
                    renewal->findByName<engine::CheckBox>("CheckBox_zorvanebi"), true, [this](engine::CheckBox*) {
                        CalculateNeededCurrency();
                        return true;
                    });
    setVisibleOf(renewal, "Label_zorvanebi_ZV", false);
    setVisibleOf(renewal, "Label_zorvanebi", true);
    // Brings the price label and the two renewal members in line with the boxes before the first
    // tap.
    CalculateNeededCurrency();
    return true;
}

engine::Node* CCofferControlLayer::hallRoot() const {
    CIndividualControlLayer* owner = m_owner.get();
    return owner != nullptr ? owner->GetLayHallRoot() : nullptr;
}

bool CCofferControlLayer::isTaking() const {
    return m_operation.isFirstSelected();
}

// Selects the choice and then lays out the page for it. Withdrawal shows the password row with the
// button at m_okPlace; with that place at y = 100, storing hides the row and sends the button to y
// = 180.
void CCofferControlLayer::ShowOperation(bool taking) {
    m_operation.select(taking);
    engine::Widget* coffer = m_coffer.get();
    if (coffer == nullptr) return;
    // The row and the button follow the choice itself, so any number of quick taps ends in the right place.
    setVisibleOf(coffer, "Panel_cofferSePsw", taking);
    if (engine::Widget* ok = coffer->findByName("Button_OK"))
        pages::slideTo(ok, taking ? m_okPlace : engine::Vec2{m_okPlace.x, m_okPlace.y + kOkShift});
}

// Nothing can be stored in an expired box, so that choice is answered with a message and the page
// is put back to withdrawal.
bool CCofferControlLayer::OnOperationChanged(bool taking) {
    if (!taking && CCoffer::Instance()->GetBankData().byCofferState == Varnesk::CofferState_Expired) {
        pages::showMessage("msgCofferOutOfDate");
        ShowOperation(true);
        return true;
    }
    ShowOperation(taking);
    return true;
}

// Redraws the page from the given record. It leaves the password boxes alone, and writes the
// amount only for an expired box.
void CCofferControlLayer::FillDataToUI(const Varnesk::stBankData& data) {
    engine::Widget* coffer = m_coffer.get();
    if (coffer == nullptr) return;
    auto* state = coffer->findByName<engine::Text>("Label_SaferState");
    const auto enableChoice = [this](bool enabled) {
        for (engine::CheckBox* box : {m_operation.first(), m_operation.second()})
            if (box != nullptr) box->setEnabled(enabled);
        if (engine::EditBox* amount = m_amount.get()) amount->setEnabled(enabled);
    };
    switch (data.byCofferState) {
        case Varnesk::CofferState_NotOpened:
            if (state) state->setString(CGameContentString::GetContent("cofferDisable"));
            setVisibleOf(coffer, "Label_saferouttimemsg", false);
            enableChoice(true);
            break;
        case Varnesk::CofferState_Expired:
            if (state) state->setString(CGameContentString::GetContent("cofferOutOfDate"));
            setVisibleOf(coffer, "Label_saferouttimemsg", true);
            ShowOperation(true);
            // enableChoice also enables the amount box, so it has to run before the amount is
            // disabled below. The locked amount is the whole balance: with 5000 in the box, "5000"
            // is what OnBtnOptionOk later reads and sends as Op_TakeExpired.
            enableChoice(true);
            if (engine::EditBox* amount = m_amount.get()) {
                amount->setEnabled(false);
                amount->setString(fmt::format("{}", data.llCofferGold));
            }
            break;
        case Varnesk::CofferState_Active:
            if (state) state->setString(pages::localDate(data.nCofferExpire));
            setVisibleOf(coffer, "Label_saferouttimemsg", false);
            // Also unlocks the amount box if an earlier record had expired and locked it.
            enableChoice(true);
            break;
        // An unlisted state blanks the text but leaves the choice and the amount box enabled or
        // disabled as they were.
        default:
            if (state) state->setString("");
            break;
    }
    if (auto* onHand = coffer->findByName<engine::AtlasText>("AtlasLabel_Youxidou"))
        onHand->setString(fmt::format("{}", data.llGold));
    if (auto* inBox = coffer->findByName<engine::AtlasText>("AtlasLabel_Yuanbao"))
        inBox->setString(fmt::format("{}", data.llCofferGold));
    setVisibleOf(coffer, "Label_youxidoutishi", false);
    setVisibleOf(coffer, "Button_xufei", data.byCofferState != Varnesk::CofferState_NotOpened);
    setVisibleOf(coffer, "Button_kaitong", data.byCofferState == Varnesk::CofferState_NotOpened);
}

// Showing the page also resets the renewal flag; hiding it keeps the flag. The container is not
// moved here.
void CCofferControlLayer::SetLayVisible(bool visible) {
    setVisibleOf(m_layout.get(), "Panel_Coffer", visible);
    setVisibleOf(m_layout.get(), "Panel_Xufei", visible);
    if (visible) m_inRenewal = false;
}

// Emptying comes first, because for an expired box FillDataToUI writes the balance into the
// amount; the other order would erase it.
void CCofferControlLayer::ClearInputData() {
    for (const auto& box : {m_amount, m_password, m_renewPassword})
        if (engine::EditBox* each = box.get()) each->setString("");
    FillDataToUI(CCoffer::Instance()->GetBankData());
}

// Runs the checks in a fixed order and sends only when all pass. A second password must have been
// set even for storing, though only withdrawals need it typed.
void CCofferControlLayer::OnBtnOptionOk() {
    const Varnesk::stBankData data = CCoffer::Instance()->GetBankData();
    if (data.bSecPwdSet == 0) {
        pages::showMessage("msgSePswNeeded");
        return;
    }
    const bool expired = data.byCofferState == Varnesk::CofferState_Expired;
    // Expiry matters only for withdrawal: taking from an expired box gives 2, from another box 1,
    // and storing gives 0 in either case.
    const Operation operation = !isTaking() ? Op_Store : (expired ? Op_TakeExpired : Op_Take);
    // Tests the record again at the tap, independently of the check made when the operation was
    // chosen.
    if (operation == Op_Store && expired) {
        pages::showMessage("msgCofferOutOfDate");
        return;
    }
    const std::string text = pages::textOf(m_amount);
    const std::int64_t amount = pages::leadingNumber(text);
    // A refused amount clears every input, whereas the missing-password exit further down keeps
    // what was typed.
    const auto refuse = [this] {
        pages::showMessage("msgGameCurrencyInputError");
        ClearInputData();
    };
    // The limit is the balance the money leaves: 7000 is refused for withdrawal when the box holds
    // 5000, but may be stored if 7000 is on hand.
    if ((operation != Op_Store && amount > data.llCofferGold) || (operation == Op_Store && amount > data.llGold))
        return refuse();
    if (text.empty() || text == "0") return refuse();
    const std::string password = pages::textOf(m_password);
    if (operation != Op_Store && password.empty()) {
        pages::showMessage("msgSePswEmpty");
        return;
    }
    // The last range check: 2147483646 still passes and 2147483647 is refused.
    if (amount < 1 || amount > kMaxAmount) return refuse();
    pages::busy(hallRoot(), true);
    CCoffer::Instance()->ReqCofferOption(operation, amount, password);
}

// A box not yet opened skips the renewal panel and is requested at once, for 1 month, currency
// kind 0 and no password. Otherwise the user goes on to choose on the panel.
void CCofferControlLayer::OnBtnRenew() {
    const Varnesk::stBankData data = CCoffer::Instance()->GetBankData();
    if (data.bSecPwdSet == 0) {
        pages::showMessage("msgSePswNeeded");
        return;
    }
    if (data.byCofferState == Varnesk::CofferState_NotOpened) {
        pages::busy(hallRoot(), true);
        CCoffer::Instance()->ReqCofferRenewal(1, 0, "");
        return;
    }
    SwitchToRenewal();
}

// Stores the chosen months and currency kind for OnBtnRenewalOk and rewrites the price label.
// Three months cost 10500 * 3 = 31500 in game currency or 1 * 3 = 3 in the premium one. If neither
// month box is selected, the previous number of months stays.
void CCofferControlLayer::CalculateNeededCurrency() {
    if (engine::CheckBox* one = m_months.first(); one != nullptr && one->isSelected())
        m_renewMonths = 1;
    else if (engine::CheckBox* three = m_months.second(); three != nullptr && three->isSelected())
        m_renewMonths = 3;
    std::int64_t price = kGamePricePerMonth;
    std::string currency = CGameContentString::GetContent("gameCurrency");
    if (engine::CheckBox* game = m_currency.first(); game != nullptr && game->isSelected()) {
        m_renewCurrencyKind = 0;
        currency = CGameContentString::GetContent("txtAwardYouXiDou");
    } else if (engine::CheckBox* premium = m_currency.second(); premium != nullptr && premium->isSelected()) {
        m_renewCurrencyKind = 1;
        price = kPremiumPricePerMonth;
        currency = CGameContentString::GetContent("txtAwardZorVaneBi");
    }
    engine::Widget* renewal = m_renewal.get();
    if (auto* label = renewal != nullptr ? renewal->findByName<engine::Text>("Label_currencyNeeded") : nullptr)
        label->setString(CGameContentString::GetContent("neededCurrency") +
                         support::formatText(currency, price * m_renewMonths));
}

// Sends the months and kind last stored by CalculateNeededCurrency, not the boxes' present state.
// The password checks apply only to a box that has been opened.
void CCofferControlLayer::OnBtnRenewalOk() {
    const std::string password = pages::textOf(m_renewPassword);
    const Varnesk::stBankData data = CCoffer::Instance()->GetBankData();
    const bool opened = data.byCofferState != Varnesk::CofferState_NotOpened;
    if (opened && data.bSecPwdSet == 0) {
        pages::showMessage("msgSePswNeeded");
        return;
    }
    if (opened && password.empty()) {
        pages::showMessage("msgSePswEmpty");
        return;
    }
    pages::busy(hallRoot(), true);
    CCoffer::Instance()->ReqCofferRenewal(static_cast<char>(m_renewMonths), static_cast<char>(m_renewCurrencyKind),
                                          password);
}

// The target is absolute, so repeated calls do not add up. With a width of 1000, one page left is
// x = -1000 and two are x = -2000.
void CCofferControlLayer::SlideContainer(int pagesLeft) {
    engine::Widget* layout = m_layout.get();
    if (layout == nullptr) return;
    // The container already stands one page to the left for the box; the renewal panel is one page further.
    pages::slideTo(layout, {-layout->contentSize().width * static_cast<float>(pagesLeft), layout->position().y});
}

void CCofferControlLayer::SwitchToRenewal() {
    m_inRenewal = true;
    SlideContainer(2);
    ClearInputData();
}

// The page is first redrawn from the record at hand, then a fresh one is requested.
void CCofferControlLayer::ReturnToCoffer() {
    m_inRenewal = false;
    SlideContainer(1);
    ClearInputData();
    CCoffer::Instance()->ReqGetBankData();
}

// Serves the hidden fields and the edit boxes alike, told apart by tag.
void CCofferControlLayer::OnTextChanged(engine::TextField* field, engine::TextFieldEvent event) {
    engine::Widget* coffer = m_coffer.get();
    if (field == nullptr || coffer == nullptr) return;
    // The box password raises the panel on any screen, the amount only on a low one. The renewal
    // password never does, as it sits on the other panel.
    const bool raises = field->tag() == kPasswordFieldTag ||
                        (field->tag() == kAmountFieldTag &&
                         engine::Director::instance().visibleSize().height < pages::kLowScreenHeight);
    switch (event) {
        case engine::TextFieldEvent::Inserted: {
            const std::string kept = field->tag() == kAmountFieldTag
                                         ? CInputLimit::InputLimitDigit_s(field->string())
                                         : CInputLimit::InputLimitDigitAndLetter_s(field->string());
            // Writes back only when the filter removed something, so clean input is not set again
            // on each keystroke.
            if (kept != field->string()) field->setString(kept);
            break;
        }
        case engine::TextFieldEvent::Attached:
            if (raises) pages::slideTo(coffer, {m_restingPlace.x, m_restingPlace.y + pages::kKeyboardRise});
            break;
        case engine::TextFieldEvent::Detached:
            // Uses the same condition as the rise, so a field that did not raise the panel does
            // not move it on losing focus.
            if (raises) pages::slideTo(coffer, m_restingPlace);
            break;
        default: break;
    }
}

// Blurs only when the focus is on one of this page's three boxes, so another page's input keeps
// its keyboard.
void CCofferControlLayer::CloseIME() {
    engine::TextField* focused = engine::TextInput::focused();
    for (const auto& box : {m_amount, m_password, m_renewPassword})
        if (focused != nullptr && focused == box.get()) engine::TextInput::blur();
}

// The first byte of the payload is the result code. Without a payload no message appears, but the
// inputs are still cleared and the busy indicator lowered, or the page would stay busy.
void CCofferControlLayer::ShowResult(std::span<const pages::ResultText> table, const void* payload) {
    if (payload != nullptr)
        pages::showMessage(pages::keyFor(table, *static_cast<const std::uint8_t*>(payload), "msgUnknownError"));
    ClearInputData();
    pages::busy(hallRoot(), false);
}

void CCofferControlLayer::onEnter() {
    engine::Layer::onEnter();
    m_listeners.listen(EvtSaferReply, [this](engine::CustomEvent* event) { ShowResult(kMoveResults, event->data()); });
    m_listeners.listen(EvtSaferRewReply,
                       [this](engine::CustomEvent* event) { ShowResult(kRenewalResults, event->data()); });
    // The award is only announced: inputs and busy indicator stay untouched, and an event without
    // a value reports 0.
    m_listeners.listen(EvtCofferRenewalsAward, [](engine::CustomEvent* event) {
        pages::showText(support::formatText(CGameMsgBoxString::GetContent("msgGameCurrencyAward"),
                                            event->valueOr<std::int32_t>(0)));
    });
}

// The reply handlers capture this, so they are removed as soon as the layer leaves the scene;
// onEnter registers them anew.
void CCofferControlLayer::onExit() {
    m_listeners.clear();
    engine::Layer::onExit();
}
