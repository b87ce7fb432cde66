/// The store's products as the shop shows them, and the one list of them that the server's product message fills.
/// The cache hands out shared products, so whatever keeps one (a buy button) keeps it whole after the list is
/// rebuilt. A price that arrives as a number that is not finite, or beyond what the price field holds, reads 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ProductConfig {
public:
    enum ProductType : std::int32_t {
        ProductType_Unknown = 0,
        ProductType_GameCurrency = 1,
        ProductType_PremiumCoin = 2,
    };

    ProductConfig() = default;
    virtual ~ProductConfig() = default;

    virtual std::int32_t getPrice() const { return price; }
    virtual ProductType getTypeProduct() const { return typeProduct; }
    virtual std::int32_t getCount() const { return count; }
    virtual std::string getIcon() const { return icon; }
    virtual std::string getDescribe() const { return describe; }
    virtual std::string getProductID_IOS() const { return productID_IOS; }
    virtual std::string getProductID_Android() const { return productID_Android; }

    /// 1 for "youxidou", 2 for "zorvanebi" in any case of letters, 0 for anything else.
    static ProductType getProductTypeFromString(std::string text);
    /// The whole units of a price sent as a real number: cut toward zero; 0 when it is not finite or out of range.
    static std::int32_t PriceFromWire(float price);

    std::int32_t price = 0;
    ProductType typeProduct = ProductType_Unknown;
    std::int32_t count = 0;
    std::string icon;
    std::string describe;
    std::string productID_IOS;
    std::string productID_Android;
};

/// Owns a list of records; clearing drops them all.
template <class T>
class VecPtrReader {
public:
    virtual ~VecPtrReader() { clearData(); }
    void clearData() { data.clear(); }

protected:
    std::vector<std::shared_ptr<T>> data;
};

class ProductConfigCache : public VecPtrReader<ProductConfig> {
public:
    using Products = std::vector<std::shared_ptr<ProductConfig>>;

    /// The cache, made on the first call; from then on it listens for the server's product lists.
    static ProductConfigCache* getInstance();
    bool isHaveProductConfig() const { return !data.empty(); }
    /// The products of that type, in list order.
    Products getConfigByType(ProductConfig::ProductType type) const;
    /// Rebuilds the list from the server's records (a vector of PL_PHONE_IOS_SINGLE_RECHARGEINFO); null empties it.
    void parseConfigFormServer_IOS(const void* records);
    void parseConfigFormServer_Android(const void* records);
    /// Reads "xml/product.xml": false when it does not parse or has no "products" element.
    bool loadConfigFromFile();

    void addListenEvent();
    void removeListenEvent();

    ProductConfigCache(const ProductConfigCache&) = delete;
    ProductConfigCache& operator=(const ProductConfigCache&) = delete;
    ~ProductConfigCache() override;

private:
    ProductConfigCache();
    void OnIosProductList(const void* records);
    void OnAndroidProductList(const void* records);
};

/// The platform's store step. This system sells through no store of its own, so a purchase goes nowhere.
class InAppPurchase {
public:
    static void init() {}
    static void buyProduct(const ProductConfig* product);
};

class InAppPurchase_Android {
public:
    static void buyProduct(const char* productId) { (void)productId; }
};

namespace StlUtils {

/// The list cut into pieces of `size` elements, the last holding the rest; no piece for an empty list or a size 0.
template <class T>
std::vector<std::vector<T>> splitVector(const std::vector<T>& items, std::size_t size) {
    std::vector<std::vector<T>> pieces;
    if (size == 0) return pieces;
    for (std::size_t at = 0; at < items.size(); at += size) {
        const std::size_t end = std::min(items.size(), at + size);
        pieces.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(at),
                            items.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return pieces;
}

}  // namespace StlUtils
