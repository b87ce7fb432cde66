#include "hall/legacy_account/load_safer_page.h"

#include <array>

#include <fmt/format.h>

#include "core/game_app.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widget.h"
#include "hall/input/input_limit.h"
#include "hall/legacy_account/tab.h"
#include "protocol/account_records.h"

namespace {
constexpr const char* kPanel = "Panel_Baoxianxiang";
constexpr const char* kState = "Label_SaferState";
constexpr const char* kOnHand = "AtlasLabel_gameBean_Avaiable";
constexpr const char* kInBox = "AtlasLabel_gameBean_Safer";
constexpr const char* kTake = "CheckBox_take";
constexpr const char* kStore = "CheckBox_store";
constexpr const char* kTakeImage = "Image_quchu";
constexpr const char* kStoreImage = "Image_cunru";
constexpr const char* kAmountBg = "Image_gameBeanBg";
constexpr const char* kPasswordBg = "Image_secondPswBg";
constexpr const char* kAmountField = "TextField_gameBean";
constexpr const char* kPasswordField = "TextField_secondPwd";
constexpr const char* kPasswordText = "Image_secondPswTxt";
constexpr const char* kOk = "Button_OK";
constexpr const char* kExpiredNote = "TextField_saferouttimemsg";
constexpr const char* kRenewal = "Button_xufei";

enum CofferState : std::uint8_t { Coffer_NotOpened = 0, Coffer_Expired = 1, Coffer_Active = 2 };

constexpr std::array<pages::ResultText, 7> kResults = {{{0, "msgOptionSuccess"},
                                                        {1, "msgSePswError"},
                                                        {2, "msgGameCurrencyLack"},
                                                        {3, "msgCofferLess"},
                                                        {4, "msgGaming"},
                                                        {5, "msgCofferStateError"},
                                                        {6, "msgValiBusy"}}};

void hideField(engine::Widget* panel, const char* name, int tag) {
    if (auto* field = panel->findByName<engine::TextField>(name)) {
        field->setTag(tag);
        field->setString("");
        field->setVisible(false);
    }
}
}  // namespace

std::shared_ptr<CLoadSaferPage> CLoadSaferPage::Create(engine::Widget* layout) {
    auto page = std::make_shared<CLoadSaferPage>();
    return page->SeekChildrenFromRootLayout(layout) ? page : nullptr;
}

bool CLoadSaferPage::SeekChildrenFromRootLayout(engine::Widget* layout) {
    engine::Widget* panel = layout ? layout->findByName(kPanel) : nullptr;
    if (panel == nullptr) return false;
    panel_ = panel;
    panel->setVisible(false);
    state_ = panel->findByName<engine::Text>(kState);
    onHand_ = panel->findByName<engine::AtlasText>(kOnHand);
    inBox_ = panel->findByName<engine::AtlasText>(kInBox);
    passwordText_ = panel->findByName(kPasswordText);
    passwordBg_ = panel->findByName(kPasswordBg);
    expiredNote_ = panel->findByName(kExpiredNote);
    if (engine::Widget* note = expiredNote_.get()) note->setVisible(false);
    hideField(panel, kAmountField, Tag_Amount);
    hideField(panel, kPasswordField, Tag_Password);

    if (engine::EditBox* amount = CreateEditBox(panel->findByName<engine::ImageView>(kAmountBg))) {
        amount->setInputMode(engine::InputMode::Numeric);
        amount_ = amount;
    }
    if (engine::EditBox* password = CreateEditBox(panel->findByName<engine::ImageView>(kPasswordBg))) {
        password->setInputFlag(engine::InputFlag::Password);
        legacy_account::limitTyping(password, inputLimit_);
        password_ = password;
    }

    std::weak_ptr<void> self = weak_from_this();
    auto* take = panel->findByName<engine::CheckBox>(kTake);
    auto* store = panel->findByName<engine::CheckBox>(kStore);
    if (take && store) {
        take->setTag(Tag_Take);
        store->setTag(Tag_Store);
    }
    takeOrStore_.bind(take, store, true, [self, this](engine::CheckBox* chosen) {
        return !self.expired() && ChooseTake(chosen == takeOrStore_.first());
    });
    // The pictures beside the boxes choose too.
    if (auto* image = legacy_account::onTap(panel, kTakeImage, self, [this] { ChooseTake(true); }))
        image->setTag(Tag_TakeImage);
    if (auto* image = legacy_account::onTap(panel, kStoreImage, self, [this] { ChooseTake(false); }))
        image->setTag(Tag_StoreImage);

    ok_ = legacy_account::onTap(panel, kOk, self, [this] { CallBtnOK(); });
    if (engine::Widget* ok = ok_.get()) okTakePlace_ = ok->position();
    legacy_account::onTap(panel, kRenewal, self, [this] { CallBtnRenewal(); });

    listeners_.listen(EvtGainSafer, [this](engine::CustomEvent*) {
        legacy_account::busy(false);
        UpdatePageData();
    });
    listeners_.listen(EvtSaferReply, [this](engine::CustomEvent* event) { OnResult(event); });
    ChooseTake(true);
    UpdatePageData();
    return true;
}

void CLoadSaferPage::SetLayoutVisible(bool visible) {
    if (engine::Widget* panel = panel_.get()) panel->setVisible(visible);
}

bool CLoadSaferPage::ChooseTake(bool take) {
    const Varnesk::stBankData& bank = CGameApp::Inst()->bankData;
    // An expired box only gives back what it holds.
    const bool refused = !take && bank.byCofferState == Coffer_Expired;
    if (refused) {
        legacy_account::showClue("strForbidStore");
        take = true;
    }
    taking_ = take;
    takeOrStore_.select(take);
    // Storing needs no password: its row goes and the button moves up into its place.
    for (const auto& row : {passwordText_, passwordBg_})
        if (engine::Widget* each = row.get()) each->setVisible(take);
    if (auto* password = password_.get()) password->setVisible(take);
    if (engine::Widget* ok = ok_.get())
        ok->setPosition(take ? okTakePlace_ : okTakePlace_ + engine::Vec2{0, kButtonShift});
    return !refused;
}

void CLoadSaferPage::UpdatePageData() {
    CGameApp& game = *CGameApp::Inst();
    const Varnesk::stBankData& bank = game.bankData;
    if (auto* state = state_.get()) {
        switch (bank.byCofferState) {
            case Coffer_NotOpened: state->setString(game.GetClue("strHintSaferNotOpen")); break;
            case Coffer_Expired: state->setString(game.GetClue("strSaferOverdue")); break;
            case Coffer_Active: state->setString(pages::localDate(bank.nCofferExpire)); break;
            default: state->setString(""); break;
        }
    }
    if (engine::Widget* note = expiredNote_.get()) note->setVisible(bank.byCofferState == Coffer_Expired);
    if (auto* label = onHand_.get()) label->setString(fmt::format("{}", bank.llGold));
    if (auto* label = inBox_.get()) label->setString(fmt::format("{}", bank.llCofferGold));
    if (bank.byCofferState == Coffer_Expired) ChooseTake(true);
}

void CLoadSaferPage::ClearPageInputData() {
    if (auto* amount = amount_.get()) amount->setString("");
    if (auto* password = password_.get()) password->setString("");
}

void CLoadSaferPage::CloseIME() {
    if (auto* amount = amount_.get()) amount->detach();
    if (auto* password = password_.get()) password->detach();
}

void CLoadSaferPage::CallBtnOK() {
    const Varnesk::stBankData& bank = CGameApp::Inst()->bankData;
    if (bank.bSecPwdSet == 0) {
        legacy_account::showClue("strNotSecPwd");
        return;
    }
    if (bank.byCofferState == Coffer_NotOpened) {
        legacy_account::showClue("strHintSaferNotOpen");
        return;
    }
    if (!taking_ && bank.byCofferState != Coffer_Active) {
        legacy_account::showClue("strForbidStore");
        return;
    }
    const std::string typed = amount_ ? amount_->string() : std::string();
    const std::int64_t amount = pages::leadingNumber(typed);
    const std::int64_t available = taking_ ? bank.llCofferGold : bank.llGold;
    if (amount < 1 || amount > kLargestAmount || amount > available) {
        legacy_account::showClue("strBeanInputError");
        ClearPageInputData();
        return;
    }
    const std::string password = taking_ && password_ ? password_->string() : std::string();
    if (taking_ && password.empty()) {
        legacy_account::showClue("strPwdNotInput");
        return;
    }
    const Operation op = !taking_ ? Op_Store : bank.byCofferState == Coffer_Expired ? Op_TakeAllExpired : Op_Take;
    CloseIME();
    legacy_account::busy(true);
    CGameApp::Inst()->SendSaferOpReq(op, amount, password);
}

void CLoadSaferPage::CallBtnRenewal() {
    CTab::ShowOnly(CTab::Page_Renewal);
    if (const std::shared_ptr<CLoadUIInter>& renewal =
            CGameApp::Inst()->GetInfoPointer(CTab::kPageKeys[CTab::Page_Renewal])) {
        renewal->ClearPageInputData();
        renewal->UpdatePageData();
    }
}

void CLoadSaferPage::OnResult(engine::CustomEvent* event) {
    legacy_account::busy(false);
    ClearPageInputData();
    const auto* reply = legacy_account::payloadOf<Varnesk::SC_COFFER_OPTION_ACK>(event);
    if (reply == nullptr) return;
    pages::showMessage(pages::keyFor(kResults, reply->byResult, "msgUnknownError"));
}
