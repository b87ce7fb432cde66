// The shop's and the allowance's side of the server: the product list, the exchange of coins into game beans with
// its checks, and the allowance for a player who has run short, against a real server and its database.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "living_service.h"
#include "net/wire/password_digest.h"
#include "protocol/account_records.h"
#include "protocol/living_records.h"
#include "server_fixture.h"
#include "shop_service.h"

namespace devserver_test {
namespace {

using devserver::LivingService;
using devserver::Outgoing;
using devserver::readField;
using devserver::ShopService;
using namespace std::chrono_literals;

// The starting balances come from the account store, so the expected sums below follow if those
// constants change.
constexpr std::int64_t kStart = devserver::AccountStore::kStartingGold;
constexpr float kCoins = devserver::AccountStore::kStartingGoldCurrency;
constexpr std::int8_t kRoom = 1;

// Gives the digest form in which the second password travels, both when it is created and with an
// exchange. It is a different function from digestOf, which serves the login password.
std::string secondDigest(const std::string& password) {
    std::string digest;
    GetDiyMd5(digest, password.c_str());
    return digest;
}

// The defaults stand for "no reply came": -1 beans or coins match none of the balances the tests
// expect, so a missing reply fails the comparisons as well.
struct Exchanged {
    std::uint8_t result = 0xff;
    std::int64_t gold = -1;
    float coins = -1;
};

// Starts each test with one registered player who is logged in and standing in the lobby. The
// login reply stays in ack, because the room login and the database update both need it.
class ShopSideTest : public ServerTest {
protected:
    void SetUp() override {
        startServer();
        ASSERT_EQ(registerByName("olga", "Olga1", "pass12"), 0);
        ack = login("olga", digestOf("pass12"));
        ASSERT_EQ(enterLobby(lobby, ack).result, 0);
    }

    // Sends one exchange request and unpacks the reply. The fields carry no names on the wire, so
    // the order direction, coins, digest has to match what the server reads.
    Exchanged exchange(std::int64_t coins, const std::string& password, std::uint8_t direction = 1) {
        lobby.send(Outgoing(MsgId::CS_EXCHANGE_GOLDCURRENCY_REQ).add(direction).add(coins).add(secondDigest(password)));
        Exchanged out;
        auto reply = lobby.waitFor(MsgId::SC_EXCHANGE_GOLDCURRENCY_ACK);
        if (!reply) {
            ADD_FAILURE() << "no exchange reply";
            return out;
        }
        // These two fields are not checked, but they lie between the result and the balances.
        // Without reading them, gold and coins would be taken from the wrong bytes.
        std::uint8_t byParam = 0;
        std::uint32_t nParam = 0;
        readField(*reply, out.result);
        readField(*reply, byParam);
        readField(*reply, nParam);
        readField(*reply, out.gold);
        readField(*reply, out.coins);
        return out;
    }

    /// Sets the player's game beans straight in the database, as hands lost would.
    void setGold(std::int64_t gold) {
        // Opens a second connection to the database file while the server is running. The tests
        // log in again after calling this, so the login and room entry that follow start from the
        // new balance.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((m_data / "accounts.db").c_str(), &db), SQLITE_OK);
        const std::string sql = fmt::format("UPDATE accounts SET gold = {} WHERE user_id = {};", gold, ack.nUserID);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    Varnesk::LC_LOGIN_ACK ack;
    WireTestClient lobby;
};

TEST_F(ShopSideTest, TheProductListNamesTheGameInEveryProduct) {
    lobby.send(Outgoing(MsgId::CS_IOS_PRODUCTS_REQ));
    auto reply = lobby.waitFor(MsgId::SC_IOS_PRODUCTS_ACK);
    ASSERT_TRUE(reply);
    std::vector<Varnesk::PL_PHONE_IOS_SINGLE_RECHARGEINFO> products;
    readField(*reply, products);
    ASSERT_FALSE(products.empty());
    // Indexed by product type, with slot 0 unused. The assertion on the type inside the loop also
    // keeps the index within the array.
    bool both[3] = {};
    for (const auto& product : products) {
        EXPECT_NE(product.strProductID.find("vididi"), std::string::npos) << product.strProductID;
        ASSERT_TRUE(product.nProductType == 1 || product.nProductType == 2);
        both[product.nProductType] = true;
    }
    EXPECT_TRUE(both[1] && both[2]);
}

// Goes through the refusals first, while the balances are untouched, and then spends the coins
// down to exactly zero.
TEST_F(ShopSideTest, AnExchangeMovesCoinsIntoBeansOnlyWhenEveryCheckPasses) {
    EXPECT_EQ(exchange(1, "abcd1234").result, ShopService::Result_WrongPassword) << "no second password yet";
    Varnesk::CS_CREATE_SEPASSWD form{secondDigest("abcd1234"), "1", "110101", "q", "a"};
    lobby.send(Outgoing(MsgId::CS_CREATE_SEPASSWD).add(form));
    ASSERT_TRUE(lobby.waitFor(MsgId::SC_CREATE_SEPASSWD_ACK));

    // Apart from the field under test, each row holds values that would pass, so the result code
    // points to a single check. The amount one above kLargestExchange must be refused for its
    // size, not for the lack of coins.
    const struct {
        const char* what;
        std::int64_t coins;
        const char* password;
        std::uint8_t direction;
        std::uint8_t result;
    } refused[] = {
        {"wrong password", 1, "wrong999x", 1, ShopService::Result_WrongPassword},
        {"nothing", 0, "abcd1234", 1, ShopService::Result_BadAmount},
        {"a negative amount", -3, "abcd1234", 1, ShopService::Result_BadAmount},
        {"beans beyond 32 bits", ShopService::kLargestExchange + 1, "abcd1234", 1, ShopService::Result_BadAmount},
        {"more coins than on hand", static_cast<std::int64_t>(kCoins) + 1, "abcd1234", 1,
         ShopService::Result_CoinsShort},
        {"the other direction", 1, "abcd1234", 2, ShopService::Result_Busy},
    };
    // A refusal still reports the balances, and they must be the starting ones: a refused exchange
    // takes no coins and adds no beans.
    for (const auto& each : refused) {
        const Exchanged reply = exchange(each.coins, each.password, each.direction);
        EXPECT_EQ(reply.result, each.result) << each.what;
        EXPECT_EQ(reply.gold, kStart) << each.what;
        EXPECT_FLOAT_EQ(reply.coins, kCoins) << each.what;
    }

    const auto all = static_cast<std::int64_t>(kCoins);
    const Exchanged done = exchange(4, "abcd1234");
    EXPECT_EQ(done.result, ShopService::Result_Ok);
    EXPECT_EQ(done.gold, kStart + 4 * ShopService::kBeansPerCoin);
    EXPECT_FLOAT_EQ(done.coins, kCoins - 4);
    // After 4 coins are spent, all - 4 remain, so asking for all - 3 is one too many. The next
    // request takes exactly what is left, which shows that the limit itself is allowed.
    EXPECT_EQ(exchange(all - 3, "abcd1234").result, ShopService::Result_CoinsShort);
    const Exchanged rest = exchange(all - 4, "abcd1234");
    EXPECT_EQ(rest.result, ShopService::Result_Ok);
    EXPECT_FLOAT_EQ(rest.coins, 0.0F);

    // the balances come back with the next login
    WireTestClient again;
    const LobbyLogin entered = enterLobby(again, login("olga", digestOf("pass12")));
    EXPECT_EQ(entered.user.llGold, kStart + all * ShopService::kBeansPerCoin);
    EXPECT_FLOAT_EQ(entered.user.fGoldCurrency, 0.0F);
}

TEST_F(ShopSideTest, APlayerWhoRanShortIsOfferedTheAllowanceAndPaidOnceAnOffer) {
    WireTestClient rich;
    ASSERT_EQ(enterRoom(rich, ack, kRoom), 0);
    EXPECT_FALSE(rich.receives(MsgId::GC_GETBASELIVEING_ACK, 300ms)) << "20,000 beans are not short";

    // The balance is lowered again on each round because the last payment raised it. A new login
    // and room entry then bring the next offer, and the loop index equals the number of allowances
    // already taken: 0 on the first round.
    for (int claim = 0; claim < LivingService::kPerDay; ++claim) {
        setGold(400);
        WireTestClient game;
        ASSERT_EQ(enterRoom(game, login("olga", digestOf("pass12")), kRoom), 0);
        auto pushed = game.waitFor(MsgId::GC_GETBASELIVEING_ACK);
        ASSERT_TRUE(pushed) << "claim " << claim;
        Varnesk::GC_GETBASELIVEING_ACK offer;
        readField(*pushed, offer);
        EXPECT_EQ(offer.nLivingState, LivingService::kState_Claimable);
        EXPECT_EQ(offer.nTakenTimes, claim);
        EXPECT_EQ(offer.nTotalTimes, LivingService::kPerDay);
        // Only the sum of the three awards is fixed, 4500, so their order may vary. The payment is
        // therefore checked against this offer's own nAward: an award of 1000 on 400 beans must
        // give 1400.
        EXPECT_EQ(offer.nAward + offer.nOtherAward1 + offer.nOtherAward2, 1000 + 1500 + 2000);

        game.send(Outgoing(MsgId::CG_GETBASELIVEING_REQ));
        auto paid = game.waitFor(MsgId::GC_GETBASELIVEING_CURRENCY_ACK);
        ASSERT_TRUE(paid);
        Varnesk::GC_GETBASELIVEING_CURRENCY_ACK reply;
        readField(*paid, reply);
        EXPECT_EQ(reply.nResult, LivingService::kResult_Paid);
        EXPECT_EQ(reply.llGameCurrency, 400 + offer.nAward);

        // an offer serves one claim
        game.send(Outgoing(MsgId::CG_GETBASELIVEING_REQ));
        // The first payment reply has already been taken from the queue, so this one answers the
        // second request. It must leave the balance where the payment put it.
        auto again = game.waitFor(MsgId::GC_GETBASELIVEING_CURRENCY_ACK);
        ASSERT_TRUE(again);
        readField(*again, reply);
        EXPECT_EQ(reply.nResult, LivingService::kResult_Refused);
        EXPECT_EQ(reply.llGameCurrency, 400 + offer.nAward);
    }
    // The balance is as low as it was before each paid claim, so only the count of claims can
    // explain why no offer comes.
    setGold(400);
    WireTestClient spent;
    ASSERT_EQ(enterRoom(spent, login("olga", digestOf("pass12")), kRoom), 0);
    EXPECT_FALSE(spent.receives(MsgId::GC_GETBASELIVEING_ACK, 300ms)) << "the day's allowances are taken";
}

}  // namespace
}  // namespace devserver_test
