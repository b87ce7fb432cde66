/// The money moves of the shop and the allowance: the exchange of premium coins into game beans and the allowance
/// paid to a player who has run short, with the count of allowances taken each day. Each move is one transaction
/// whose conditions keep every balance from going below zero, and the allowance from reaching anyone who is not
/// short. Its own connection to "accounts.db"; used from the servers' one I/O thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace devserver {

struct Purse {
    std::int64_t gold = 0;
    double goldCurrency = 0;
};

class PurseLedger {
public:
    enum ExchangeResult : std::uint8_t { Exchange_Ok = 0, Exchange_CoinsShort = 2, Exchange_Failed = 5 };

    static std::unique_ptr<PurseLedger> open(const std::filesystem::path& directory, std::string& error);
    ~PurseLedger();
    PurseLedger(const PurseLedger&) = delete;
    PurseLedger& operator=(const PurseLedger&) = delete;

    std::optional<Purse> purse(std::uint32_t userId);
    /// Pays `coins` premium coins for `coins * rate` game beans.
    ExchangeResult exchange(std::uint32_t userId, std::int64_t coins, std::int64_t rate);
    /// Allowances the player took on that day.
    std::int32_t allowancesTaken(std::uint32_t userId, std::int64_t day);
    /// Pays the allowance when the player holds less than `shortOf` and has taken fewer than `perDay` that day;
    /// false, and nothing paid, otherwise.
    bool payAllowance(std::uint32_t userId, std::int64_t amount, std::int64_t shortOf, std::int32_t perDay,
                      std::int64_t day);

private:
    explicit PurseLedger(sqlite3* db) : m_db(db) {}
    sqlite3* m_db;
};

}  // namespace devserver
