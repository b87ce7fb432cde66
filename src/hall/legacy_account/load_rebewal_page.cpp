#include "hall/legacy_account/load_rebewal_page.h"

#include <array>

#include "core/game_app.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widget.h"
#include "protocol/account_records.h"

namespace {
constexpr const char* kPanel = "Panel_Xufei";
constexpr const char* kOneMonthBox = "CheckBox_1yue";
constexpr const char* kThreeMonthsBox = "CheckBox_3yue";
constexpr const char* kOneMonthLabel = "Label_1yue";
constexpr const char* kThreeMonthsLabel = "Label_3yue";
constexpr std::array<std::array<const char*, 2>, 2> kPrices = {
    {{"TextField_1yue", "Label_GameBeanX1"}, {"TextField_3yue", "Label_GameBeanX3"}}};
constexpr const char* kPasswordBg = "Image_SecPwdBg";
constexpr const char* kPasswordField = "TextField_SecondPwdRew";
constexpr const char* kOk = "Button_RewOK";

enum CofferState : std::uint8_t { Coffer_NotOpened = 0 };

constexpr std::array<pages::ResultText, 6> kResults = {{{0, "msgOptionSuccess"},
                                                        {3, "msgSePswError"},
                                                        {4, "msgGameCurrencyLack"},
                                                        {5, "msgGoldCurrencyLack"},
                                                        {6, "msgGaming"},
                                                        {7, "msgValiBusy"}}};
}  // namespace

std::shared_ptr<CLoadRebewalPage> CLoadRebewalPage::Create(engine::Widget* layout) {
    auto page = std::make_shared<CLoadRebewalPage>();
    return page->SeekChildrenFromRootLayout(layout) ? page : nullptr;
}

bool CLoadRebewalPage::SeekChildrenFromRootLayout(engine::Widget* layout) {
    engine::Widget* panel = layout ? layout->findByName(kPanel) : nullptr;
    if (panel == nullptr) return false;
    panel_ = panel;
    panel->setVisible(false);
    std::weak_ptr<void> self = weak_from_this();
    monthsPair_.bind(panel->findByName<engine::CheckBox>(kOneMonthBox),
                     panel->findByName<engine::CheckBox>(kThreeMonthsBox), true,
                     [self, this](engine::CheckBox* chosen) {
                         if (!self.expired()) ChooseMonths(chosen == monthsPair_.first() ? kOneMonth : kThreeMonths);
                         return true;
                     });
    // The month labels choose as their boxes do.
    legacy_account::onTap(panel, kOneMonthLabel, self, [this] { ChooseMonths(kOneMonth); });
    legacy_account::onTap(panel, kThreeMonthsLabel, self, [this] { ChooseMonths(kThreeMonths); });
    for (std::size_t choice = 0; choice < kPrices.size(); ++choice)
        for (std::size_t part = 0; part < kPrices[choice].size(); ++part)
            prices_[choice][part] = panel->findByName(kPrices[choice][part]);

    if (auto* field = panel->findByName<engine::TextField>(kPasswordField)) field->setVisible(false);
    if (engine::EditBox* password = CreateEditBox(panel->findByName<engine::ImageView>(kPasswordBg))) {
        password->setInputFlag(engine::InputFlag::Password);
        legacy_account::limitTyping(password, inputLimit_);
        password_ = password;
    }
    legacy_account::onTap(panel, kOk, self, [this] { CallBtnRewOK(); });
    listeners_.listen(EvtSaferRewReply, [this](engine::CustomEvent* event) { OnResult(event); });
    UpdatePageData();
    return true;
}

void CLoadRebewalPage::SetLayoutVisible(bool visible) {
    if (engine::Widget* panel = panel_.get()) panel->setVisible(visible);
}

void CLoadRebewalPage::UpdatePageData() {
    ChooseMonths(kOneMonth);
}

void CLoadRebewalPage::ChooseMonths(int months) {
    months_ = months == kThreeMonths ? kThreeMonths : kOneMonth;
    const bool three = months_ == kThreeMonths;
    monthsPair_.select(!three);
    for (std::size_t choice = 0; choice < 2; ++choice)
        for (const auto& part : prices_[choice])
            if (engine::Widget* each = part.get()) each->setVisible((choice == 1) == three);
}

void CLoadRebewalPage::ClearPageInputData() {
    if (auto* password = password_.get()) password->setString("");
}

void CLoadRebewalPage::CloseIME() {
    if (auto* password = password_.get()) password->detach();
}

void CLoadRebewalPage::CallBtnRewOK() {
    CGameApp& game = *CGameApp::Inst();
    const std::string password = password_ ? password_->string() : std::string();
    // Opening a box that was never opened asks for no password.
    const bool opening = game.bankData.byCofferState == Coffer_NotOpened;
    if (!opening && game.bankData.bSecPwdSet == 0) {
        legacy_account::showClue("strNotSecPwd");
        return;
    }
    if (!opening && password.empty()) {
        legacy_account::showClue("strPwdNotInput");
        return;
    }
    CloseIME();
    legacy_account::busy(true);
    game.SendSaferRewReq(static_cast<char>(months_), kPayInGameBeans, password);
}

void CLoadRebewalPage::OnResult(engine::CustomEvent* event) {
    legacy_account::busy(false);
    ClearPageInputData();
    const auto* reply = legacy_account::payloadOf<Varnesk::SC_COFFER_RENEWAL_ACK>(event);
    if (reply == nullptr) return;
    pages::showMessage(pages::keyFor(kResults, reply->byResult, "msgUnknownError"));
}
