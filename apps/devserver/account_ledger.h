/// What the lobby keeps of each player's account beyond his login: the strong box, VIP, the second password and
/// the phone binding, beside the balances in the account database. Every change of money is one transaction whose
/// conditions keep both balances and the box from ever going below zero. Its own connection to "accounts.db";
/// used from the servers' one I/O thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace devserver {

/// One player's account state, read whole.
struct LedgerEntry {
    std::uint32_t userId = 0;
    std::int64_t gold = 0;
    double goldCurrency = 0;
    std::int64_t cofferGold = 0;
    std::int64_t cofferExpire = 0;  // seconds since the epoch; 0: never opened
    std::int64_t vipExpire = 0;     // 0: never bought
    std::int32_t vipLevel = 0;
    std::string secondDigest;  // empty: no second password
    std::string paperKind;
    std::string paperNo;
    std::string question;
    std::string answer;
    std::string boundPhone;  // empty: none
    bool phoneLogin = false;
    bool bindAwarded = false;
};

/// The second password and what proves its owner.
struct SecondPassword {
    std::string digest;
    std::string paperKind;
    std::string paperNo;
    std::string question;
    std::string answer;
};

/// A change of money as it ended: the result code of its reply and the balances after it.
struct MoneyOutcome {
    std::int32_t result = 0;
    std::int64_t gold = 0;
    double goldCurrency = 0;
    std::int64_t award = 0;
};

class AccountLedger {
public:
    static constexpr std::int64_t kSecondsPerMonth = 30LL * 24 * 3600;

    /// Opens the database in the directory, beside the accounts; nothing when it cannot.
    static std::unique_ptr<AccountLedger> open(const std::filesystem::path& directory, std::string& error);
    ~AccountLedger();
    AccountLedger(const AccountLedger&) = delete;
    AccountLedger& operator=(const AccountLedger&) = delete;

    /// The player's entry; made on first use, with the phone he registered by as his bound phone.
    std::optional<LedgerEntry> entry(std::uint32_t userId);

    /// Moves money between the hand and the box: a negative amount takes out. Results: 0 done, 2 not enough on
    /// hand, 3 not enough in the box.
    MoneyOutcome moveIntoBox(std::uint32_t userId, std::int64_t amount);
    /// Pays for months of the box or of VIP, in game currency or in premium coins, and extends its expiry from now
    /// or from the running expiry. The award is paid with the purchase and comes back in the outcome. Results: 0
    /// done, 1 not enough game currency, 2 not enough premium coins.
    enum class Purchase { Coffer, Vip };
    MoneyOutcome buyMonths(std::uint32_t userId, Purchase what, std::int64_t months, bool premium,
                           std::int64_t gameCost, double premiumCost, std::int64_t award, std::int64_t now);

    bool setSecondPassword(std::uint32_t userId, const SecondPassword& password);
    /// 0 done, 1 the nickname is taken.
    std::int32_t setProfile(std::uint32_t userId, std::uint8_t sex, const std::string& nickname, std::int16_t head);

    /// Another account registered by it or has it bound.
    bool phoneUsedByOther(std::uint32_t userId, const std::string& phone);
    bool setBoundPhone(std::uint32_t userId, const std::string& phone);
    bool setPhoneLogin(std::uint32_t userId, bool on);
    /// The player who logs in with this bound phone, while he has that switched on.
    std::optional<std::uint32_t> phoneLoginUser(const std::string& phone);
    /// The one award for a first binding: paid once for the account, the outcome's result 1 when it was paid before.
    MoneyOutcome payBindAward(std::uint32_t userId, std::int64_t award);

private:
    explicit AccountLedger(sqlite3* db) : m_db(db) {}
    bool execute(const char* sql);
    bool ensureEntry(std::uint32_t userId);
    MoneyOutcome balances(std::uint32_t userId, std::int32_t result);

    sqlite3* m_db;
};

}  // namespace devserver
