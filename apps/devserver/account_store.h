/// The accounts and their balances, kept in one SQLite database under the data directory. Writes are transactions
/// with bound parameters, and the write-ahead log keeps every committed account through a kill of the process.
/// Passwords are stored only as the login digests the client sends. Used from the servers' one I/O thread (and by
/// the command line before the servers start).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace devserver {

struct Account {
    std::uint32_t userId = 0;
    std::string account;   // GBK, as the client sends it
    std::string nickname;  // GBK
    std::string digest;    // the login digest
    std::string phone;
    std::uint16_t headId = 1;
    std::uint8_t sex = 0;
    std::int64_t gold = 0;
    float goldCurrency = 0;
};

enum class AddResult { Added, AccountTaken, NicknameTaken, PhoneTaken, Failed };

class AccountStore {
public:
    /// What a new account starts with: game beans and the second currency, enough to try every page that costs
    /// something (a month of VIP in either currency among them), though not three months of VIP in coins.
    static constexpr std::int64_t kStartingGold = 500000;
    static constexpr float kStartingGoldCurrency = 20.0F;
    /// Player ids are counted from here, so that none is mistaken for a small number.
    static constexpr std::uint32_t kFirstUserId = 10001;

    /// Opens or creates "accounts.db" in the directory (made when missing); nothing when it cannot.
    static std::unique_ptr<AccountStore> open(const std::filesystem::path& directory, std::string& error);
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    /// Adds an account with the starting balances; its id is written back into the record.
    AddResult add(Account& account);
    std::optional<Account> findByAccount(const std::string& account) const;
    std::optional<Account> findById(std::uint32_t userId) const;
    bool phoneTaken(const std::string& phone) const;
    /// Adds a hand's score to the player's game beans, which never go below zero; false when he has no account.
    bool addGold(std::uint32_t userId, std::int64_t amount);

private:
    explicit AccountStore(sqlite3* db) : m_db(db) {}
    bool execute(const char* sql) const;
    std::optional<Account> findOne(const char* sql, const std::string* text, std::int64_t number) const;
    bool exists(const char* sql, const std::string& text) const;

    sqlite3* m_db;
};

}  // namespace devserver
