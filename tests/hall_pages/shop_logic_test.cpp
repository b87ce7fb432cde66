// What the shop decides without a screen: which amounts go out, the order of the exchange's refusals, prices as they
// arrive from the wire, the product list, and the cutting of the list into rows.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/msg_register.h"
#include "engine/base/object.h"
#include "hall/shop/product_config.h"
#include "hall/shop/shop_control_layer.h"
#include "protocol/lobby_records.h"

namespace {

// The whole text has to be the number: a leading blank or trailing letters refuse it. Values
// beyond 32 bits must be refused and not cut, since 4294967396 is 4294967296 + 100 and would
// otherwise go out as 100.
TEST(ShopAmount, OnlyAWholeNumberFromOneToTheLargest32BitOneIsSent) {
    const struct {
        const char* text;
        std::optional<std::int32_t> amount;
    } cases[] = {
        {"100", 100},
        {"2147483647", 2147483647},
        {"1", 1},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"2147483648", std::nullopt},  // would wrap to a negative amount
        {"4294967396", std::nullopt},  // would wrap to 100
        {"99999999999999999999999", std::nullopt},
        {"12abc", std::nullopt},
        {" 12", std::nullopt},
    };
    for (const auto& each : cases)
        EXPECT_EQ(CShopControlLayer::ParseExchangeAmount(each.text), each.amount) << each.text;
}

// Earlier checks win: with both fields empty the amount is named. Then come the empty password,
// its length, and the mix of letters and digits. "ab1" has both kinds but only 3 characters, so it
// is refused for length; the longest sample has 17.
TEST(ShopAmount, TheExchangeChecksComeInOrder) {
    const struct {
        const char* amount;
        const char* password;
        const char* refusal;
    } cases[] = {
        {"", "", "msgGoldCurrencyNull"},
        {"0", "abcd1234", "msgGoldCurrencyNull"},
        {"-1", "abcd1234", "msgGoldCurrencyNull"},
        {"4294967396", "abcd1234", "msgGoldCurrencyNull"},
        {"100", "", "msgSePswEmpty"},
        {"100", "ab1", "msgSePswLengthError"},
        {"100", "abcdefgh12345678x", "msgSePswLengthError"},
        {"100", "abcdefgh", "msgSePswUncomplicated"},
        {"100", "12345678", "msgSePswUncomplicated"},
    };
    for (const auto& each : cases)
        EXPECT_STREQ(CShopControlLayer::ExchangeRefusal(each.amount, each.password), each.refusal)
            << each.amount << " / " << each.password;
    // Null means that nothing is refused. Callers have to test for it before using the result as a
    // message key.
    EXPECT_EQ(CShopControlLayer::ExchangeRefusal("100", "abcd1234"), nullptr);
}

// Converting a float that is NaN or outside the target's range is undefined in C++, so the range
// has to be checked before the cast. 2147483520 is the largest float below 2^31 and must still
// pass; 3.0e9 lies beyond it and reads 0.
TEST(ShopProducts, APriceIsCutTowardZeroAndReadsZeroWhenItIsNoNumberInRange) {
    const struct {
        float wire;
        std::int32_t price;
    } cases[] = {
        {5.99F, 5},
        {6.0F, 6},
        {-2.5F, -2},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 0},
        {-std::numeric_limits<float>::infinity(), 0},
        {3.0e9F, 0},
        {-3.0e9F, 0},
        {2147483520.0F, 2147483520},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ProductConfig::PriceFromWire(each.wire), each.price) << each.wire;
}

TEST(ShopProducts, TheProductListFromTheServerRebuildsTheCacheAndAnnouncesIt) {
    int ready = 0;
    const std::uint64_t handle =
        CMsgRegister::GetInst()->ListenEvent(EvtProductListReady, [&ready](engine::CustomEvent*) { ++ready; });
    ProductConfigCache* cache = ProductConfigCache::getInstance();
    // Wire type 1 becomes game currency, 2 premium coin, and anything else, such as 7, unknown.
    // The last count does not fit a signed 32-bit field: 4000000000 would wrap to -294967296.
    std::vector<Varnesk::PL_PHONE_IOS_SINGLE_RECHARGEINFO> list = {
        {"vididi.beans.6", 1, 5.99F, 60000, "beans"},
        {"vididi.coins.6", 2, 6.0F, 6, "coins"},
        {"vididi.odd", 7, 1.0F, 4000000000U, ""},
    };
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtIosProductList, &list);
    EXPECT_EQ(ready, 1);
    const auto beans = cache->getConfigByType(ProductConfig::ProductType_GameCurrency);
    ASSERT_EQ(beans.size(), 1U);
    EXPECT_EQ(beans[0]->getPrice(), 5);
    EXPECT_EQ(beans[0]->getCount(), 60000);
    // The server's list fills only the iOS identifier; the Android one stays empty.
    EXPECT_EQ(beans[0]->getProductID_IOS(), "vididi.beans.6");
    EXPECT_EQ(beans[0]->getProductID_Android(), "");
    const auto unknown = cache->getConfigByType(ProductConfig::ProductType_Unknown);
    ASSERT_EQ(unknown.size(), 1U);
    EXPECT_EQ(unknown[0]->getCount(), 0);  // a count beyond the field reads 0, never negative

    // A product kept by a buy button outlives the list it came from.
    const auto kept = beans[0];  // NOLINT(performance-unnecessary-copy-initialization): the copy is the point
    // A null payload empties the cache. `kept` shares ownership of its product, so it can still be
    // read afterwards.
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtIosProductList, nullptr);
    EXPECT_FALSE(cache->isHaveProductConfig());
    EXPECT_EQ(kept->getCount(), 60000);
    // The listener holds a reference to the local `ready`, so it has to go before the test
    // returns.
    CMsgRegister::GetInst()->RemoveListen(handle);
    engine::FramePool::drain();
}

TEST(ShopProducts, TypeNamesAndRows) {
    // Type names match whatever their case, and a name that is not known maps to unknown rather
    // than to one of the currencies.
    EXPECT_EQ(ProductConfig::getProductTypeFromString("YouXiDou"), ProductConfig::ProductType_GameCurrency);
    EXPECT_EQ(ProductConfig::getProductTypeFromString("zorvanebi"), ProductConfig::ProductType_PremiumCoin);
    EXPECT_EQ(ProductConfig::getProductTypeFromString("gold"), ProductConfig::ProductType_Unknown);

    using Rows = std::vector<std::vector<int>>;
    // Order is kept and the last row may be short. An empty list gives no rows at all, and so does
    // a row size of 0, which could never use up the list.
    EXPECT_EQ(StlUtils::splitVector(std::vector<int>{1, 2, 3}, 2), (Rows{{1, 2}, {3}}));
    EXPECT_EQ(StlUtils::splitVector(std::vector<int>{1, 2, 3, 4}, 2), (Rows{{1, 2}, {3, 4}}));
    EXPECT_TRUE(StlUtils::splitVector(std::vector<int>{}, 2).empty());
    EXPECT_TRUE(StlUtils::splitVector(std::vector<int>{1}, 0).empty());
}

TEST(ShopProducts, TheChargePageIsPlainHttpOnTheConfiguredHost) {
    const std::string url = CShopControlLayer::ChargePageUrl();
    // rfind with position 0 can match only at the very start, so this checks the prefix without
    // searching the rest of the address.
    EXPECT_EQ(url.rfind("http://", 0), 0U) << url;
    EXPECT_NE(url.find("/m/Charge"), std::string::npos) << url;
}

}  // namespace
