/*
 * Runs the shop page found inside the hall's layout. Creation looks up the widgets, wires their
 * taps and puts the page at rest on the shop; entering the scene then registers the listeners for
 * product lists, receipts and exchange results. The product list is rebuilt from the product cache
 * for the currency held in m_type, and an empty cache sends a request whose answer comes back as
 * an event. An exchange goes from the edit boxes through the local checks to the server under a
 * hold layer, which the result event lifts. The shop and its two sub-pages share one panel that
 * slides sideways, and m_subPage tells which side is in view.
 */
#include "hall/shop/shop_control_layer.h"

#include <charconv>
#include <limits>

#include <fmt/format.h>

#include "config/deployment.h"
#include "core/game_app.h"
#include "core/msg_register.h"
#include "core/popups/waitting_layer.h"
#include "core/sound/audio_play.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "hall/account/individual.h"
#include "hall/home/control_hall_lay_mediator.h"
#include "hall/input/input_limit.h"
#include "hall/input/reg_check.h"
#include "hall/input/ui_widget_factory.h"
#include "hall/pages/page_kit.h"
#include "platform/host_bridge.h"
#include "platform/text_convert.h"

namespace {

// OnExchangeResult looks up the first byte of the server's answer here: 0 is success, 1 to 5 are
// the reasons for a refusal.
constexpr pages::ResultText kExchangeResults[] = {
    {0, "msgMoneyTansf_OK"},       {1, "msgMoneyTansf_WrongPasswd"}, {2, "msgMoneyTansf_LessMoney"},
    {3, "msgMoneyTansf_LessGold"}, {4, "msgMoneyTansf_MoneyLock"},   {5, "msgMoneyTansf_Busy"},
};

// Keeps its leading slash, because ChargePageUrl joins it straight to the host.
constexpr const char* kChargePath = "/m/Charge";
// The order matters: index 0 is the game currency's tile and index 1 the premium coin's, and
// refreshProductList picks the look of a row by that index.
constexpr const char* kTileNames[CShopControlLayer::kProductsPerRow] = {"Image_Shangpin_1", "Image_Shangpin_2"};

void playClick() {
    CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
}

// A null parent gives a null child, so lookups can be chained and checked once at the end, as
// findWidgets does with its sub-page bars.
template <class T>
T* childOf(engine::Widget* parent, std::string_view name) {
    return parent != nullptr ? parent->childByName<T>(name) : nullptr;
}

engine::Widget* childOf(engine::Widget* parent, std::string_view name) {
    return childOf<engine::Widget>(parent, name);
}

/// Keeps a text field's text to what its filter lets through, whatever was typed or pasted.
void filterInput(engine::TextField* field, std::string (*filter)(const std::string&)) {
    if (field == nullptr) return;
    field->setEventCallback([filter](engine::TextField* sender, engine::TextFieldEvent event) {
        // Other events are left alone, and text that already passes the filter is not written
        // back.
        if (event != engine::TextFieldEvent::Inserted) return;
        const std::string kept = filter(sender->string());
        if (kept != sender->string()) sender->setString(kept);
    });
}

}  // namespace

// Reads into 64 bits so that an amount just past the limit is parsed whole and then refused by
// range: 2147483647 passes, 2147483648 does not. A text too long even for 64 bits comes back as an
// error from from_chars.
std::optional<std::int32_t> CShopControlLayer::ParseExchangeAmount(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "12a" yields 12 with the end
    // short of the text; comparing the end refuses it. A leading space or plus sign is an error in
    // itself.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value <= 0 || value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The amount is checked before the password, and the password for being empty before its length
// and its make-up, so the player sees one message at a time. The keys are string literals, so the
// returned pointer stays valid.
const char* CShopControlLayer::ExchangeRefusal(const std::string& amount, const std::string& password) {
    const CbRegCheck& check = CbRegCheck::Instance();
    if (!ParseExchangeAmount(amount)) return "msgGoldCurrencyNull";
    if (!check.CheckPwdNULL(password)) return "msgSePswEmpty";
    if (!check.CheckPwdLength(password)) return "msgSePswLengthError";
    if (!check.CheckPwdOnceType(password)) return "msgSePswUncomplicated";
    return nullptr;
}

std::string CShopControlLayer::ChargePageUrl() {
    return fmt::format("http://{}{}", deployment::kChargeHost, kChargePath);
}

CShopControlLayer* CShopControlLayer::CreateShopControlLayer(engine::Widget* layout,
                                                             CControlHallLayMediator* mediator) {
    auto* page = engine::make<CShopControlLayer>();
    return page->init(layout, mediator) ? page : nullptr;
}

// Collects the widgets into weak references and returns false at the first group with one missing.
// The two edit boxes are the exception: without their frame images they stay null and the page
// still opens.
bool CShopControlLayer::findWidgets(engine::Widget* layout) {
    engine::Widget* page = childOf(layout, "Panel_Chongzhi");
    if (page == nullptr) return false;
    m_page = page;
    engine::Widget* head = childOf(page, "Panel_Head");
    engine::Widget* info = childOf(page, "Panel_Gerenxinxi");
    engine::Widget* products = childOf(page, "Panel_Shangpin");
    if (head == nullptr || info == nullptr || products == nullptr) return false;
    head->setVisible(true);
    info->setVisible(true);
    products->setVisible(true);
    m_info = info;
    m_products = products;

    m_nickname = childOf<engine::Text>(info, "Label_nichen");
    m_id = childOf<engine::AtlasText>(info, "AtlasLabel_ID");
    m_gold = childOf<engine::AtlasText>(info, "AtlasLabel_youxidou");
    m_coins = childOf<engine::AtlasText>(info, "AtlasLabel_zorvanebi");
    m_boxGold = childOf<engine::CheckBox>(products, "CheckBox_Youxidou");
    m_boxCoins = childOf<engine::CheckBox>(products, "CheckBox_Zorvanebi");
    m_list = childOf<engine::ListView>(products, "ListView_Shangpin");
    m_rowModel = childOf(products, "Panel_itemModel");
    // wireWidgets looks these buttons up again by name without checking for null, so their
    // presence is settled here.
    if (!childOf(info, "Button_chongzhi") || !m_nickname || !m_id || !m_gold || !m_coins || !m_boxGold || !m_boxCoins ||
        !m_list || !m_rowModel)
        return false;

    engine::Widget* noPassword = childOf(page, "Panel_Duihuan_SePsw");
    engine::Widget* exchange = childOf(page, "Panel_Duihuan");
    // The parents may still be null at this point; childOf passes that on and the check below
    // catches it.
    engine::Widget* noPasswordBar = childOf(noPassword, "Panel_duihuanyouxidou");
    engine::Widget* exchangeBar = childOf(exchange, "Panel_duihuan");
    if (!noPassword || !exchange || !noPasswordBar || !exchangeBar || !childOf(noPasswordBar, "Button_back") ||
        !childOf(exchangeBar, "Button_back") || !childOf(noPassword, "Button_zhuce") || !childOf(exchange, "Button_OK"))
        return false;
    auto* amountField = childOf<engine::TextField>(exchange, "TextField_duihuan");
    auto* passwordField = childOf<engine::TextField>(exchange, "TextField_secondPwd");
    m_exchangeGold = childOf<engine::AtlasText>(exchange, "AtlasLabel_youxidoushuliang");
    m_exchangeCoins = childOf<engine::AtlasText>(exchange, "AtlasLabel_zorvanebishuliang");
    if (!amountField || !passwordField || !m_exchangeGold || !m_exchangeCoins) return false;
    m_noPassword = noPassword;
    m_exchange = exchange;

    // The layout's own text fields stay hidden. The edit boxes made below take the input, and only
    // those are read when the player confirms.
    amountField->setVisible(false);
    amountField->setPasswordEnabled(false);
    amountField->setMaxLength(kMaxInput);
    filterInput(amountField, &CInputLimit::InputLimitDigit_s);
    passwordField->setVisible(false);
    passwordField->setPasswordEnabled(true);
    passwordField->setMaxLength(kMaxInput);
    filterInput(passwordField, &CInputLimit::InputLimitDigitAndLetter_s);

    using Form = CUIWidgetFactory::FormBox;
    if (auto* image = childOf<engine::ImageView>(exchange, "Image_shurukuang_0")) {
        m_amountBox = CUIWidgetFactory::MakeFormEditBox(
            image, Form{"editBox_Holder_GameGold", engine::InputMode::Numeric, engine::InputFlag::None, kMaxInput});
        // The box takes over the pinning of the frame image it was made from, so both follow the
        // layout in the same way.
        if (m_amountBox) m_amountBox->setPinning(image->pinning());
        filterInput(m_amountBox.get(), &CInputLimit::InputLimitDigit_s);
    }
    if (auto* image = childOf<engine::ImageView>(exchange, "Image_shurukuang")) {
        m_passwordBox = CUIWidgetFactory::MakeFormEditBox(
            image, Form{"editBox_Holder_SecPwd", engine::InputMode::Any, engine::InputFlag::Password, kMaxInput});
        if (m_passwordBox) m_passwordBox->setPinning(image->pinning());
        filterInput(m_passwordBox.get(), &CInputLimit::InputLimitDigitAndLetter_s);
    }
    return true;
}

// Runs once, before the page is used. A failed lookup returns before any callback is set.
bool CShopControlLayer::init(engine::Widget* layout, CControlHallLayMediator* mediator) {
    if (layout == nullptr || !findWidgets(layout)) {
        engine::logError("shop page: the hall layout lacks one of the shop's widgets");
        return false;
    }
    m_layout = layout;
    m_mediator = mediator;
    engine::Widget* page = m_page.get();
    page->setVisible(false);
    page->setLocalZOrder(kPageZOrder);
    // Has to be read before the first slide, since slidePage puts the page back at this height
    // each time and would otherwise use 0.
    m_restY = page->position().y;
    wireWidgets();
    m_boxGold->setSelected(true);
    m_boxCoins->setSelected(false);
    m_type = ProductConfig::ProductType_GameCurrency;
    m_rowModel->setVisible(false);
    refreshUserData();
    // Puts the page at x 0 without animation and empties the input boxes.
    gotoPageChongZhi(false);
    return true;
}

// The callbacks hold a plain pointer to this layer, so it has to live as long as the widgets can
// be tapped.
void CShopControlLayer::wireWidgets() {
    engine::Widget* page = m_page.get();
    pages::onTap(m_info->childByName<engine::Widget>("Button_chongzhi"), [this] { callBtnDuiHuan(); });
    engine::Widget* noPassword = m_noPassword.get();
    engine::Widget* exchange = m_exchange.get();
    pages::onTap(childOf(childOf(noPassword, "Panel_duihuanyouxidou"), "Button_back"),
                 [this] { gotoPageChongZhi(true); });
    pages::onTap(childOf(childOf(exchange, "Panel_duihuan"), "Button_back"), [this] { gotoPageChongZhi(true); });
    pages::onTap(childOf(noPassword, "Button_zhuce"), [this] {
        // The mediator is held weakly and looked up at the tap; once it is gone the button does
        // nothing.
        if (CControlHallLayMediator* mediator = m_mediator.get()) mediator->GoToIndividualAndSePsw();
    });
    pages::onTap(childOf(exchange, "Button_OK"), [this] {
        // A missing edit box counts as empty text, which checkExchange refuses, so no request
        // leaves without both inputs.
        const std::string amount = m_amountBox ? m_amountBox->string() : std::string();
        const std::string password = m_passwordBox ? m_passwordBox->string() : std::string();
        if (checkExchange(amount, password)) RequestExchangeGoldCurrency(amount, password);
    });
    // Both boxes share one callback that ignores the reported state; callCheckBox decides by the
    // sender alone.
    for (engine::CheckBox* box : {m_boxGold.get(), m_boxCoins.get()})
        box->setSelectCallback([this](engine::CheckBox* sender, bool) { callCheckBox(sender); });
    // This panel is optional: a layout without it still gives a working page, only with no charge
    // button.
    if (engine::Widget* charge = page->findByName("Panel_AndroidCharge")) {
        charge->setVisible(true);
        pages::onTap(charge, "Button_OpenChargePage", [this] { OpenChargePage(); });
    }
}

// Hiding changes nothing but visibility. Showing reads the balances anew and returns to the shop
// at once, so a sub-page left open earlier does not reappear.
void CShopControlLayer::SetLayVisible(bool visible) {
    if (engine::Widget* page = m_page.get()) page->setVisible(visible);
    if (!visible) return;
    refreshUserData();
    gotoPageChongZhi(false);
}

// Works on one copy of the user data, so the texts set here belong to the same moment. Labels that
// no longer exist are skipped, which lets late events call this.
void CShopControlLayer::refreshUserData() {
    const Varnesk::stLobbyUser me = CIndividual::Instance()->GetMyUserData();
    if (engine::Text* name = m_nickname.get()) name->setString(ToUTF8(me.strNickName));
    if (engine::AtlasText* id = m_id.get()) id->setString(fmt::format("{}", me.nUserID));
    const std::string gold = fmt::format("{}", me.llGold);
    // The premium balance is shown without a fraction, rounded: 12.75 reads 13.
    const std::string coins = fmt::format("{:.0f}", static_cast<double>(me.fGoldCurrency));
    // The shop and the exchange sub-page show the same balance, so both labels are set together.
    for (engine::AtlasText* label : {m_gold.get(), m_exchangeGold.get()})
        if (label != nullptr) label->setString(gold);
    for (engine::AtlasText* label : {m_coins.get(), m_exchangeCoins.get()})
        if (label != nullptr) label->setString(coins);
}

void CShopControlLayer::callCheckBox(engine::CheckBox* sender) {
    playClick();
    engine::CheckBox* gold = m_boxGold.get();
    engine::CheckBox* coins = m_boxCoins.get();
    if (sender == gold) {
        m_type = ProductConfig::ProductType_GameCurrency;
    } else if (sender == coins) {
        m_type = ProductConfig::ProductType_PremiumCoin;
    } else {
        return;
    }
    // Both boxes are set from m_type, so exactly one stays ticked, even when the player taps the
    // one already chosen.
    if (gold != nullptr) gold->setSelected(m_type == ProductConfig::ProductType_GameCurrency);
    if (coins != nullptr) coins->setSelected(m_type == ProductConfig::ProductType_PremiumCoin);
    refreshProductList();
}

void CShopControlLayer::refreshProductList() {
    engine::ListView* list = m_list.get();
    engine::Widget* model = m_rowModel.get();
    if (list == nullptr || model == nullptr) return;
    // Cleared before the cache is asked, so the other currency's products do not stay on view
    // while a request is under way.
    list->removeAllItems();
    ProductConfigCache* cache = ProductConfigCache::getInstance();
    if (!cache->isHaveProductConfig()) {
        // The list stays empty for now; EvtProductListReady calls this method again once the
        // products are there.
        requestProducts();
        return;
    }
    const std::string appName = CGameApp::GetGameAppName();
    const bool firstKind = m_type == ProductConfig::ProductType_GameCurrency;
    // Five products of the chosen type give rows of 2, 2 and 1.
    for (const ProductConfigCache::Products& row :
         StlUtils::splitVector(cache->getConfigByType(m_type), kProductsPerRow)) {
        // The test covers whole rows: a row is listed only when the iOS id of each product in it
        // contains the app's name.
        bool ours = true;
        for (const auto& product : row)
            ours = ours && product->getProductID_IOS().find(appName) != std::string::npos;
        if (!ours) continue;
        engine::Widget* line = model->clone();
        line->setVisible(true);
        engine::Widget* tiles[kProductsPerRow] = {childOf(line, kTileNames[0]), childOf(line, kTileNames[1])};
        if (tiles[0] == nullptr || tiles[1] == nullptr) continue;
        // Both tiles of a row take the look of the chosen currency's tile.
        const std::size_t keep = firstKind ? 0 : 1;
        // For premium coins keep is 1 and drop is 0: the second tile is cloned into the first
        // one's place, name and array slot, so row[0] still lands in the first place.
        const std::size_t drop = 1 - keep;
        // Taken before the removal, after which the tile may no longer exist.
        const engine::Vec2 place = tiles[drop]->position();
        tiles[drop]->removeFromParent();
        engine::Widget* copy = tiles[keep]->clone();
        copy->setPosition(place);
        copy->setName(kTileNames[drop]);
        line->addChild(copy);
        tiles[drop] = copy;
        for (std::size_t i = 0; i < kProductsPerRow; ++i) {
            // In a last row of one product the second tile is hidden, and row[1] is never read.
            tiles[i]->setVisible(i < row.size());
            if (i < row.size()) setWidgetProduct(tiles[i], *row[i]);
        }
        list->pushBackItem(line);
    }
}

// Fills in one tile of a row. If the count, the buy button or the picture is missing, the tile is
// left as cloned, with no purchase wired.
void CShopControlLayer::setWidgetProduct(engine::Widget* tile, const ProductConfig& product) {
    auto* count = tile->findByName<engine::AtlasText>("AtlasLabel_Youxidou");
    auto* buy = tile->findByName<engine::Button>("Button_Buy");
    if (count == nullptr || buy == nullptr || tile->findByName("Image_Shangpin") == nullptr) return;
    count->setString(fmt::format("{}", product.getCount()));
    // Prices are whole units, so the two decimals are always zeros: 6 reads 6.00.
    buy->setTitleText(fmt::format("{:.2f}", static_cast<double>(product.getPrice())));
    // The button keeps a product of its own, so a list rebuilt behind it never leaves it pointing at nothing.
    auto own = std::make_shared<const ProductConfig>(product);
    pages::onTap(buy, [own] { InAppPurchase::buyProduct(own.get()); });
}

void CShopControlLayer::requestProducts() {
    CGameApp::Inst()->IOS_RequestProducts();
}

// Asks for the user data at each tap, so a second password set in the meantime opens the exchange
// form.
void CShopControlLayer::callBtnDuiHuan() {
    if (CIndividual::Instance()->GetMyUserData().bSecPwdSet != 0) {
        gotoPageDuiHuan();
    } else {
        gotoPageDuiHuanSePsw();
    }
}

// Moves only sideways; a duration of 0 stands for an immediate jump.
void CShopControlLayer::slidePage(float x, bool animated) {
    pages::slideTo(m_page.get(), {x, m_restY}, animated ? kSlideSeconds : 0);
}

void CShopControlLayer::gotoPageDuiHuan() {
    // Both sub-pages are reached by the same shift of the page, so one is hidden whenever the
    // other is shown.
    m_noPassword->setVisible(false);
    m_exchange->setVisible(true);
    refreshUserData();
    // The page moves left by one screen width: with 720 visible it goes to x -720, which brings
    // the sub-page beside the shop into view.
    slidePage(-engine::Director::instance().visibleSize().width, true);
    m_subPage = true;
}

void CShopControlLayer::gotoPageDuiHuanSePsw() {
    m_noPassword->setVisible(true);
    m_exchange->setVisible(false);
    slidePage(-engine::Director::instance().visibleSize().width, true);
    m_subPage = true;
}

// The way back from both sub-pages and the starting state. The inputs are cleared each time, so a
// typed password does not wait in the box for the next visit.
void CShopControlLayer::gotoPageChongZhi(bool animated) {
    m_subPage = false;
    slidePage(0, animated);
    closeIME();
    clearInput();
}

bool CShopControlLayer::OnKeyEscape() {
    // False tells the caller that the key was not used here.
    if (!m_subPage) return false;
    gotoPageChongZhi(true);
    return true;
}

bool CShopControlLayer::checkExchange(const std::string& amount, const std::string& password) {
    const char* refusal = ExchangeRefusal(amount, password);
    if (refusal == nullptr) return true;
    pages::showMessage(refusal);
    return false;
}

// Parses the amount again because it can be called without checkExchange. A bad amount returns
// before the hold layer goes up, so the page is not blocked with no request sent.
void CShopControlLayer::RequestExchangeGoldCurrency(const std::string& amount, const std::string& password) {
    const std::optional<std::int32_t> value = ParseExchangeAmount(amount);
    if (!value) return;
    CHoldOnLayer::GetInst().ShowHoldLayer(m_layout.get(), true);
    CGameApp::Inst()->RequestExchangeGoldCurrency(*value, password);
}

void CShopControlLayer::OnExchangeResult(const void* payload) {
    // Lifted before the payload is looked at, so that even an answer without data frees the page.
    CHoldOnLayer::GetInst().ShowHoldLayer(m_layout.get(), false);
    refreshUserData();
    clearInput();
    closeIME();
    if (payload == nullptr) return;
    // Only the first byte is read, as a signed number: 255 becomes -1, which the table does not
    // list.
    const auto result = static_cast<std::int8_t>(*static_cast<const std::uint8_t*>(payload));
    if (const char* key = pages::keyFor(kExchangeResults, result, nullptr)) pages::showMessage(key);
}

void CShopControlLayer::clearInput() {
    if (engine::EditBox* box = m_amountBox.get()) box->setString("");
    if (engine::EditBox* box = m_passwordBox.get()) box->setString("");
}

void CShopControlLayer::closeIME() {}

void CShopControlLayer::OpenChargePage() {
    // The address is a temporary that lives until the call returns.
    androidOpenURL(ChargePageUrl().c_str());
}

// The listeners are registered under this layer as target, which is what lets removeCustomEvent
// drop them in one call.
void CShopControlLayer::addCustomEvent() {
    CMsgRegister* hub = CMsgRegister::GetInst();
    hub->addListenCustomEvent(this, EvtProductListReady, [this](engine::CustomEvent*) { refreshProductList(); });
    hub->addListenCustomEvent(this, EvtIosVerifyReceiptRlt, [this](engine::CustomEvent*) { refreshUserData(); });
    hub->addListenCustomEvent(this, EvtExchangeGoldRlt,
                              [this](engine::CustomEvent* event) { OnExchangeResult(event->data()); });
}

void CShopControlLayer::removeCustomEvent() {
    CMsgRegister::GetInst()->removeCustomEventListenersForTarget(this);
}

// Pairs with onExit, so the page hears events only while it is in a running scene; a second
// registration without the removal would handle each event twice.
void CShopControlLayer::onEnter() {
    engine::Layer::onEnter();
    addCustomEvent();
    InAppPurchase::init();
}

void CShopControlLayer::onExit() {
    removeCustomEvent();
    engine::Layer::onExit();
}
