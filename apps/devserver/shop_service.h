/// The lobby's side of the shop: the product list, and the exchange of premium coins into game beans, checked
/// against the second password and paid in one transaction.
#pragma once

#include <cstdint>

#include "account_ledger.h"
#include "lobby_service.h"
#include "purse_ledger.h"

namespace devserver {

class ShopService : public LobbyModule {
public:
    /// Game beans a premium coin buys.
    static constexpr std::int64_t kBeansPerCoin = 1000;
    /// The most coins one exchange may move: the beans it buys stay within 32 bits.
    static constexpr std::int64_t kLargestExchange = 2147483647 / kBeansPerCoin;
    /// The only direction offered: coins into game beans.
    static constexpr std::uint8_t kToGameCurrency = 1;

    /// Results of an exchange as the client reads them.
    enum Result : std::uint8_t {
        Result_Ok = 0,
        Result_WrongPassword = 1,
        Result_CoinsShort = 2,
        Result_BadAmount = 3,
        Result_Busy = 5,
    };

    ShopService(AccountLedger& accounts, PurseLedger& purses) : m_accounts(accounts), m_purses(purses) {}

    bool onMessage(WireConnection& connection, Pack& message) override;

private:
    void onProducts(WireConnection& connection);
    void onExchange(WireConnection& connection, Pack& message);

    AccountLedger& m_accounts;
    PurseLedger& m_purses;
};

}  // namespace devserver
