/// The VIP page of the personal centre: until when the membership runs, and buying one or three months of it in
/// game currency or premium coins, confirmed with the second password.
#pragma once

#include <cstdint>

#include "engine/base/object.h"
#include "engine/scene/scene.h"
#include "hall/input/input_limit.h"
#include "hall/pages/page_kit.h"
#include "protocol/lobby_records.h"

namespace engine {
class CheckBox;
class EditBox;
class Text;
class Widget;
}  // namespace engine

class CIndividualControlLayer;

class CVipControlLayer : public engine::Layer {
public:
    // Both prices are for one month; the number of months multiplies them, with no discount for
    // three.
    static constexpr int kGamePricePerMonth = 105000;
    static constexpr int kPremiumPricePerMonth = 10;
    // Top bit of byVipLevel, set when the membership has run out. The level as a whole is then
    // still non-zero.
    static constexpr std::uint8_t kExpiredBit = 0x80;

    /// Null without "Panel_Vip".
    static CVipControlLayer* CreateControlMediator(engine::Widget* layout, CIndividualControlLayer* owner);

    void SetLayVisible(bool visible);
    void FillDataToUI(const Varnesk::stLobbyUser& user);
    // Must follow any change of selection made from code, or OnBuy sends the former choice.
    void UpdateNeededCurrency();
    void OnCheckBoxSelected(engine::CheckBox* box);
    void ClearInputData();
    void CloseIME();
    void OnBuy();

    char currencyKind() const { return m_currencyKind; }
    int months() const { return m_months; }

    void onEnter() override;
    void onExit() override;

private:
    bool init(engine::Widget* layout, CIndividualControlLayer* owner);
    void OnResult(const void* payload);

    engine::Weak<CIndividualControlLayer> m_owner;
    engine::Weak<engine::Widget> m_layout;
    engine::Weak<engine::Widget> m_panel;
    engine::Weak<engine::Text> m_vipTime;
    engine::Weak<engine::CheckBox> m_goldCurrency;
    engine::Weak<engine::CheckBox> m_gameCurrency;
    engine::Weak<engine::CheckBox> m_month1;
    engine::Weak<engine::CheckBox> m_month3;
    engine::Weak<engine::Text> m_price;
    // Kept so that CloseIME can recognise the focus in it; the password sent is read from
    // m_password.
    engine::Weak<engine::Widget> m_hiddenField;
    engine::Weak<engine::EditBox> m_password;
    // 0 for game currency, 1 for premium coins; sent as it stands in the purchase request.
    char m_currencyKind = 0;
    // Either 1 or 3, so it fits the char that OnBuy narrows it to.
    int m_months = 1;
    pages::HubListeners m_listeners;
    CInputLimit m_inputLimit;
    pages::KeyboardNudge m_nudge;
};
