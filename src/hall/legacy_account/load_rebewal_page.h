/// The strong-box renewal page of the older account screen: one or three months, paid in game beans, confirmed
/// with the second password. The price of the months chosen is the one shown.
#pragma once

#include <memory>

#include "engine/base/object.h"
#include "hall/input/input_limit.h"
#include "hall/legacy_account/legacy_page_support.h"
#include "hall/legacy_account/load_ui_inter.h"

namespace engine {
class CheckBox;
class EditBox;
class Widget;
}  // namespace engine

class CLoadRebewalPage : public CLoadUIInter {
public:
    static constexpr int kOneMonth = 1;
    static constexpr int kThreeMonths = 3;
    /// Renewals from this page are paid in game beans.
    static constexpr char kPayInGameBeans = 0;

    /// The page over the layout, or null without "Panel_Xufei".
    static std::shared_ptr<CLoadRebewalPage> Create(engine::Widget* layout);

    bool SeekChildrenFromRootLayout(engine::Widget* layout) override;
    void SetLayoutVisible(bool visible) override;
    /// Selects one month.
    void UpdatePageData() override;
    void ClearPageInputData() override;
    void CloseIME() override;

    void ChooseMonths(int months);
    int Months() const { return months_; }
    void CallBtnRewOK();

private:
    void OnResult(engine::CustomEvent* event);

    engine::Weak<engine::Widget> panel_;
    pages::RadioPair monthsPair_;
    engine::Weak<engine::Widget> prices_[2][2];  // by choice: the price field and its bean label
    engine::Weak<engine::EditBox> password_;
    int months_ = kOneMonth;
    std::shared_ptr<CInputLimit> inputLimit_ = std::make_shared<CInputLimit>();
    pages::HubListeners listeners_;
};
