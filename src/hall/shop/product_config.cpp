/*
 * Keeps the list of products on sale, filled from a server event or from an XML file, and hands it
 * out by type. Each way of loading empties the cache first, so a load replaces the old list and a
 * failed one leaves it empty. The cache is a single instance that listens on the message hub from
 * construction to destruction. After a server list it dispatches EvtProductListReady; loading from
 * the file dispatches nothing and reports through its return value.
 */
#include "hall/shop/product_config.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <tinyxml2.h>

#include "core/msg_register.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "protocol/lobby_records.h"

namespace {

constexpr const char* kProductFile = "xml/product.xml";

struct TypeName {
    const char* name;
    ProductConfig::ProductType type;
};
// Names must be in lower case here, because the text is lowered before it is compared.
constexpr TypeName kTypeNames[] = {{"youxidou", ProductConfig::ProductType_GameCurrency},
                                   {"zorvanebi", ProductConfig::ProductType_PremiumCoin}};

// Maps the number case by case instead of casting it, so a type this client does not know becomes
// ProductType_Unknown.
ProductConfig::ProductType typeFromWire(std::uint32_t type) {
    switch (type) {
        case ProductConfig::ProductType_GameCurrency: return ProductConfig::ProductType_GameCurrency;
        case ProductConfig::ProductType_PremiumCoin: return ProductConfig::ProductType_PremiumCoin;
        default: return ProductConfig::ProductType_Unknown;
    }
}

// A count that does not fit a signed 32-bit integer becomes 0 instead of a negative number:
// 2147483647 is kept, 2147483648 gives 0.
std::int32_t countFromWire(std::uint32_t count) {
    return count > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())
               ? 0
               : static_cast<std::int32_t>(count);
}

// A missing element and an element without text both give an empty string; GetText returns null
// for the latter, which must not reach std::string.
std::string childText(const tinyxml2::XMLElement* parent, const char* name) {
    const tinyxml2::XMLElement* child = parent->FirstChildElement(name);
    const char* text = child != nullptr ? child->GetText() : nullptr;
    return text != nullptr ? text : "";
}

}  // namespace

ProductConfig::ProductType ProductConfig::getProductTypeFromString(std::string text) {
    // Works on the by-value copy, so the caller's text is untouched. The lambda takes unsigned
    // char because std::tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const TypeName& entry : kTypeNames)
        if (text == entry.name) return entry.type;
    return ProductType_Unknown;
}

std::int32_t ProductConfig::PriceFromWire(float price) {
    // Every int32 up to 2^31 - 128 is exactly a float below 2^31, so the bound itself is safe to compare.
    constexpr float kLimit = 2147483648.0f;
    // Converting a float outside the integer's range is undefined, so NaN, infinities and prices
    // too large either way become 0 first. What remains loses its fraction: 19.99 gives 19.
    if (!std::isfinite(price) || price >= kLimit || price <= -kLimit) return 0;
    return static_cast<std::int32_t>(std::trunc(price));
}

void InAppPurchase::buyProduct(const ProductConfig* product) {
    if (product == nullptr) return;
    InAppPurchase_Android::buyProduct(product->getProductID_Android().c_str());
}

ProductConfigCache* ProductConfigCache::getInstance() {
    // The hub is made while the cache registers with it, so it outlives the cache at exit.
    static ProductConfigCache cache;
    return &cache;
}

ProductConfigCache::ProductConfigCache() {
    addListenEvent();
}

ProductConfigCache::~ProductConfigCache() {
    // Unregistering comes first, so that no list event can reach a cache that is being torn down.
    removeListenEvent();
    clearData();
}

// Both listeners are registered under this object, which lets removeListenEvent drop them with one
// call.
void ProductConfigCache::addListenEvent() {
    CMsgRegister* hub = CMsgRegister::GetInst();
    hub->addListenCustomEvent(this, EvtIosProductList,
                              [this](engine::CustomEvent* event) { OnIosProductList(event->data()); });
    hub->addListenCustomEvent(this, EvtAndroidProductList,
                              [this](engine::CustomEvent* event) { OnAndroidProductList(event->data()); });
}

void ProductConfigCache::removeListenEvent() {
    CMsgRegister::GetInst()->removeCustomEventListenersForTarget(this);
}

void ProductConfigCache::OnIosProductList(const void* records) {
    parseConfigFormServer_IOS(records);
    // Sent after parsing, so listeners that read the cache find the new list. It goes out even
    // when the list came out empty.
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtProductListReady, nullptr);
}

void ProductConfigCache::OnAndroidProductList(const void* records) {
    parseConfigFormServer_Android(records);
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtProductListReady, nullptr);
}

// Returns a new list in the cache's order. The products themselves are shared, so a caller's list
// stays usable after the cache is emptied.
ProductConfigCache::Products ProductConfigCache::getConfigByType(ProductConfig::ProductType type) const {
    Products products;
    for (const auto& product : data)
        if (product->getTypeProduct() == type) products.push_back(product);
    return products;
}

void ProductConfigCache::parseConfigFormServer_IOS(const void* records) {
    clearData();
    // Null records count as an empty list: the old products are already gone at this point.
    if (records == nullptr) return;
    // The cast is unchecked, so the event has to carry a vector of exactly this record type.
    const auto& list = *static_cast<const std::vector<Varnesk::PL_PHONE_IOS_SINGLE_RECHARGEINFO>*>(records);
    for (const Varnesk::PL_PHONE_IOS_SINGLE_RECHARGEINFO& record : list) {
        auto product = std::make_shared<ProductConfig>();
        product->productID_IOS = record.strProductID;
        product->price = ProductConfig::PriceFromWire(record.fPrice);
        product->typeProduct = typeFromWire(record.nProductType);
        product->count = countFromWire(record.nCount);
        product->icon = record.strIcon;
        data.push_back(std::move(product));
    }
}

void ProductConfigCache::parseConfigFormServer_Android(const void* /*records*/) {
    clearData();
}

bool ProductConfigCache::loadConfigFromFile() {
    clearData();
    const std::optional<std::string> text = engine::Files::readText(kProductFile);
    tinyxml2::XMLDocument document;
    // The text is tested first, as only a file that was read can be dereferenced for parsing. An
    // unreadable file and malformed XML end in the same warning.
    if (!text || document.Parse(text->c_str(), text->size()) != tinyxml2::XML_SUCCESS) {
        engine::logWarning("product file '{}' does not parse", kProductFile);
        return false;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement("products");
    if (root == nullptr) return false;
    constexpr const char* kNeeded[] = {"productID", "price", "type", "count", "tittle", "icon", "describe"};
    for (const tinyxml2::XMLElement* item = root->FirstChildElement("product"); item != nullptr;
         item = item->NextSiblingElement("product")) {
        // A product lacking one of these elements is skipped and the rest still load. Only
        // presence counts: an empty describe element passes and gives an empty string.
        const bool complete = std::all_of(std::begin(kNeeded), std::end(kNeeded), [item](const char* name) {
            return item->FirstChildElement(name) != nullptr;
        });
        if (!complete) continue;
        auto product = std::make_shared<ProductConfig>();
        product->productID_IOS = childText(item, "productID");
        // Text without a leading number gives 0, and a fraction is cut off: "6.5" gives 6.
        product->price = std::atoi(childText(item, "price").c_str());
        product->typeProduct = ProductConfig::getProductTypeFromString(childText(item, "type"));
        product->count = std::atoi(childText(item, "count").c_str());
        product->icon = childText(item, "icon");
        product->describe = childText(item, "describe");
        data.push_back(std::move(product));
    }
    // True means that the file had a products root, not that a product was loaded.
    return true;
}
