/// The shop tab of the hall: the player's name, id and both balances, the products of the chosen currency two to a
/// row, the charge page in the browser, and beside the shop two sub-pages that slide in: the exchange of premium
/// coins into game beans with the second password, or, for a player who has none, the way to make one. An amount
/// is sent only when it is a whole number from 1 to the largest 32-bit one; anything else is refused here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/object.h"
#include "engine/scene/scene.h"
#include "hall/shop/product_config.h"

namespace engine {
class AtlasText;
class CheckBox;
class EditBox;
class ListView;
class Text;
class TextField;
class Widget;
}  // namespace engine

class CControlHallLayMediator;

class CShopControlLayer : public engine::Layer {
public:
    static constexpr int kPageZOrder = 5;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr std::size_t kMaxInput = 16;
    static constexpr std::size_t kProductsPerRow = 2;

    /// Null when the hall layout lacks one of the page's widgets.
    static CShopControlLayer* CreateShopControlLayer(engine::Widget* layout, CControlHallLayMediator* mediator);

    void SetLayVisible(bool visible);
    void refreshProductList();
    void refreshUserData();
    /// On a sub-page: back to the shop and true; false on the shop itself.
    bool OnKeyEscape();
    void OpenChargePage();
    void gotoPageChongZhi(bool animated);
    void gotoPageDuiHuan();
    void gotoPageDuiHuanSePsw();
    bool checkExchange(const std::string& amount, const std::string& password);
    void RequestExchangeGoldCurrency(const std::string& amount, const std::string& password);
    void setWidgetProduct(engine::Widget* tile, const ProductConfig& product);
    void callCheckBox(engine::CheckBox* sender);
    void callBtnDuiHuan();
    void clearInput();
    void closeIME();
    /// Asks the server for the product list while the cache has none.
    void requestProducts();
    void addCustomEvent();
    void removeCustomEvent();

    /// The amount typed, or nothing when it is empty, 0, negative, not a whole number or beyond 32 bits.
    static std::optional<std::int32_t> ParseExchangeAmount(std::string_view text);
    /// The message key of the first check that the inputs fail, or null when they pass.
    static const char* ExchangeRefusal(const std::string& amount, const std::string& password);
    /// The charge page's address on the configured web host.
    static std::string ChargePageUrl();

    ProductConfig::ProductType selectedType() const { return m_type; }
    bool onSubPage() const { return m_subPage; }

    void onEnter() override;
    void onExit() override;

private:
    bool init(engine::Widget* layout, CControlHallLayMediator* mediator);
    bool findWidgets(engine::Widget* layout);
    void wireWidgets();
    void OnExchangeResult(const void* payload);
    void slidePage(float x, bool animated);

    engine::Weak<engine::Widget> m_layout;
    engine::Weak<CControlHallLayMediator> m_mediator;
    engine::Weak<engine::Widget> m_page;
    engine::Weak<engine::Widget> m_info;
    engine::Weak<engine::Widget> m_products;
    engine::Weak<engine::Text> m_nickname;
    engine::Weak<engine::AtlasText> m_id;
    engine::Weak<engine::AtlasText> m_gold;
    engine::Weak<engine::AtlasText> m_coins;
    engine::Weak<engine::AtlasText> m_exchangeGold;
    engine::Weak<engine::AtlasText> m_exchangeCoins;
    engine::Weak<engine::CheckBox> m_boxGold;
    engine::Weak<engine::CheckBox> m_boxCoins;
    engine::Weak<engine::ListView> m_list;
    engine::Weak<engine::Widget> m_rowModel;
    engine::Weak<engine::Widget> m_noPassword;
    engine::Weak<engine::Widget> m_exchange;
    engine::Weak<engine::EditBox> m_amountBox;
    engine::Weak<engine::EditBox> m_passwordBox;
    float m_restY = 0;
    ProductConfig::ProductType m_type = ProductConfig::ProductType_GameCurrency;
    bool m_subPage = false;
};
