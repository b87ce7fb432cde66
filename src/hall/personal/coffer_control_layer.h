/// The strong-box page of the personal centre: the box's state and both balances, storing game currency into the
/// box or taking it out with the second password, and opening or renewing the box for 1 or 3 months in either
/// currency on a renewal panel one page width to the right. It sends through the strong-box logic and shows its
/// replies; the box record that follows every operation refreshes the page by itself.
#pragma once

#include <cstdint>

#include "engine/base/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_field.h"
#include "hall/pages/page_kit.h"
#include "protocol/account_records.h"

namespace engine {
class EditBox;
class Widget;
}  // namespace engine

class CIndividualControlLayer;

class CCofferControlLayer : public engine::Layer {
public:
    /// How far "Button_OK" moves when the password row comes and goes.
    static constexpr float kOkShift = 80;
    static constexpr std::int64_t kGamePricePerMonth = 10500;
    static constexpr std::int64_t kPremiumPricePerMonth = 1;
    static constexpr std::int64_t kMaxAmount = 2147483646;

    enum Operation : char { Op_Store = 0, Op_Take = 1, Op_TakeExpired = 2 };

    /// Null without the layout, or when "Panel_Coffer" or "Panel_Xufei" is missing.
    static CCofferControlLayer* CreateControlMediator(engine::Widget* layout, CIndividualControlLayer* owner);

    void FillDataToUI(const Varnesk::stBankData& data);
    void SetLayVisible(bool visible);
    void ClearInputData();
    void SwitchToRenewal();
    void ReturnToCoffer();
    void CloseIME();
    void CalculateNeededCurrency();
    void OnBtnOptionOk();
    void OnBtnRenewalOk();
    void OnBtnRenew();
    /// The amount keeps digits only and the passwords digits and letters; a field that the keyboard would cover
    /// raises the box panel while it has the focus.
    void OnTextChanged(engine::TextField* field, engine::TextFieldEvent event);

    bool inRenewal() const { return m_inRenewal; }
    int renewMonths() const { return m_renewMonths; }
    int renewCurrencyKind() const { return m_renewCurrencyKind; }
    /// Withdrawal is chosen (the box the layout names "CheckBox_store").
    bool isTaking() const;

    void onEnter() override;
    void onExit() override;

private:
    bool init(engine::Widget* layout, CIndividualControlLayer* owner);
    bool OnOperationChanged(bool taking);
    void ShowOperation(bool taking);
    void ShowResult(std::span<const pages::ResultText> table, const void* payload);
    void SlideContainer(int pagesLeft);
    engine::Node* hallRoot() const;

    engine::Weak<CIndividualControlLayer> m_owner;
    engine::Weak<engine::Widget> m_layout;
    engine::Weak<engine::Widget> m_coffer;
    engine::Weak<engine::Widget> m_renewal;
    engine::Weak<engine::EditBox> m_amount;
    engine::Weak<engine::EditBox> m_password;
    engine::Weak<engine::EditBox> m_renewPassword;
    pages::RadioPair m_operation;  // first: "CheckBox_store" (take out), second: "CheckBox_take" (put in)
    pages::RadioPair m_months;
    pages::RadioPair m_currency;
    engine::Vec2 m_restingPlace;  // of "Panel_Coffer"
    pages::HubListeners m_listeners;
    engine::Vec2 m_okPlace;  // "Button_OK" while the password row shows
    int m_renewMonths = 1;
    int m_renewCurrencyKind = 0;
    bool m_inRenewal = false;
};
