/// The lobby's side of the player's own account: the profile change, the strong box, VIP, the second password
/// and the phone binding with its validation codes (printed on the console and returned in the reply's field for
/// it, as the login server does). State lives in the account ledger; the codes live in memory for ten minutes.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "account_ledger.h"
#include "lobby_service.h"

namespace devserver {

class AccountService : public LobbyModule {
public:
    /// Prices of one and of three months, in game currency and in premium coins: what the client's pages show.
    struct Prices {
        std::int64_t gameOneMonth;
        std::int64_t gameThreeMonths;
        double premiumOneMonth;
        double premiumThreeMonths;
    };
    static constexpr Prices kCofferPrices{10500, 31500, 1.0, 3.0};
    static constexpr Prices kVipPrices{105000, 315000, 10.0, 30.0};
    /// Paid once, when the box is opened for the first time.
    static constexpr std::int64_t kCofferOpeningAward = 1000;
    /// Paid once an account, for its first phone binding.
    static constexpr std::int64_t kBindAward = 2000;
    static constexpr std::int64_t kLargestMove = 2147483646;
    static constexpr std::chrono::minutes kCodeLifetime{10};

    explicit AccountService(AccountLedger& ledger);

    bool onMessage(WireConnection& connection, Pack& message) override;
    void describe(std::uint32_t userId, Varnesk::stLobbyUser& user) override;

private:
    struct PhoneCode {
        std::string phone;
        std::int32_t purpose = 0;
        std::uint32_t code = 0;
        std::chrono::steady_clock::time_point issued;
        bool confirmed = false;
    };

    void onProfile(WireConnection& connection, Pack& message);
    void onBankData(WireConnection& connection);
    void onCofferRenewal(WireConnection& connection, Pack& message);
    void onCofferMove(WireConnection& connection, Pack& message);
    void onVipPay(WireConnection& connection, Pack& message);
    void onCreateSecondPassword(WireConnection& connection, Pack& message);
    void onChangeSecondPassword(WireConnection& connection, Pack& message);
    void onBindState(WireConnection& connection);
    void onCheckPhone(WireConnection& connection, Pack& message);
    void onGetCode(WireConnection& connection, Pack& message);
    void onCheckCode(WireConnection& connection, Pack& message);
    void onBind(WireConnection& connection, Pack& message);
    void onBindAward(WireConnection& connection);
    void onUnbind(WireConnection& connection, Pack& message);
    void onPhoneLogin(WireConnection& connection, Pack& message, bool on);

    /// Whether the player holds a confirmed code for that number and purpose; a true answer uses the code up.
    bool takeConfirmedCode(std::uint32_t userId, const std::string& phone, std::int32_t purpose);

    AccountLedger& m_ledger;
    std::map<std::uint32_t, PhoneCode> m_codes;
    std::mt19937 m_random;
};

}  // namespace devserver
