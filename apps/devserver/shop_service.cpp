/*
 * Answers two lobby requests, the product list and the exchange of coins into beans, and returns
 * false for every other message. The list is built from a constant table. An exchange is checked
 * in a fixed order against the account and then handed to the purse ledger, which has the last
 * word on the balance. Whatever the outcome, it ends in one log line and one reply.
 */
#include "shop_service.h"

#include <string>
#include <vector>

#include "outgoing.h"
#include "protocol/lobby_records.h"
#include "server_log.h"

namespace devserver {

namespace {

using protocol::MsgId;

struct Product {
    const char* id;
    std::uint32_t type;  // 1 game beans, 2 premium coins
    float price;
    std::uint32_t count;
    const char* icon;
};

// Every id carries the game's name, which the client looks for before it shows a product.
constexpr Product kProducts[] = {
    {"com.vididi.mahjong.beans.6", 1, 6.0F, 60000, "beans"},
    {"com.vididi.mahjong.beans.12", 1, 12.0F, 130000, "beans"},
    {"com.vididi.mahjong.beans.30", 1, 30.0F, 350000, "beans"},
    {"com.vididi.mahjong.coins.6", 2, 6.0F, 6, "coins"},
    {"com.vididi.mahjong.coins.30", 2, 30.0F, 32, "coins"},
    {"com.vididi.mahjong.coins.68", 2, 68.0F, 75, "coins"},
    {"com.vididi.mahjong.coins.128", 2, 128.0F, 145, "coins"},
};

}  // namespace

bool ShopService::onMessage(WireConnection& connection, Pack& message) {
    switch (static_cast<MsgId>(message.MessageId())) {
        case MsgId::CS_IOS_PRODUCTS_REQ: onProducts(connection); return true;
        case MsgId::CS_EXCHANGE_GOLDCURRENCY_REQ: onExchange(connection, message); return true;
        default: return false;
    }
}

void ShopService::onProducts(WireConnection& connection) {
    std::vector<Varnesk::PL_PHONE_IOS_SINGLE_RECHARGEINFO> products;
    for (const Product& product : kProducts)
        products.push_back({product.id, product.type, product.price, product.count, product.icon});
    connection.send(Outgoing(MsgId::SC_IOS_PRODUCTS_ACK, connection.userId).add(products));
}

void ShopService::onExchange(WireConnection& connection, Pack& message) {
    std::uint8_t direction = 0;
    std::int64_t coins = 0;
    std::string digest;
    readField(message, direction);
    readField(message, coins);
    readField(message, digest);
    const std::uint32_t userId = connection.userId;

    // The first check that fails decides the result, and the ledger is asked to move coins only
    // when all of them have passed.
    Result result = Result_Ok;
    const std::optional<LedgerEntry> entry = m_accounts.entry(userId);
    if (!entry || direction != kToGameCurrency) {
        result = Result_Busy;
    } else if (coins <= 0 || coins > kLargestExchange) {
        // Coins may run from 1 to 2147483, which is 2147483647 / 1000 rounded down; the largest
        // exchange thus buys 2147483000 beans.
        result = Result_BadAmount;
    } else if (entry->secondDigest.empty() || digest != entry->secondDigest) {
        // An account without a second password cannot exchange at all; without the empty() test an
        // empty digest would match it.
        result = Result_WrongPassword;
    } else {
        switch (m_purses.exchange(userId, coins, kBeansPerCoin)) {
            case PurseLedger::Exchange_Ok: result = Result_Ok; break;
            case PurseLedger::Exchange_CoinsShort: result = Result_CoinsShort; break;
            default: result = Result_Busy; break;
        }
    }
    // Read after the exchange, so that a paid one shows the new balances; a default Purse stands
    // in when the player has none.
    const Purse purse = m_purses.purse(userId).value_or(Purse{});
    logLine("shop: player {} exchanged {} coins: result {}", userId, coins, static_cast<int>(result));
    connection.send(Outgoing(MsgId::SC_EXCHANGE_GOLDCURRENCY_ACK, userId)
                        .add(static_cast<std::uint8_t>(result))
                        .add(std::uint8_t{0})
                        .add(std::uint32_t{0})
                        .add(purse.gold)
                        .add(static_cast<float>(purse.goldCurrency)));
}

}  // namespace devserver
