/*
 * Moves money in the accounts table with updates that carry their own conditions, so no balance is
 * read first and then acted on. Each move pairs two statements in a transaction, and returning
 * before the commit leaves both without effect. open() creates the allowance table but relies on
 * the accounts table being there already.
 */
#include "purse_ledger.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "server_log.h"
#include "sqlite_statement.h"

namespace devserver {

namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS allowance_days (
    user_id INTEGER NOT NULL,
    day INTEGER NOT NULL,
    taken INTEGER NOT NULL DEFAULT 0 CHECK (taken >= 0),
    PRIMARY KEY (user_id, day)
);
)";

class Query : public SqlStatement {
public:
    Query(sqlite3* db, const char* sql) : SqlStatement(db, sql, "purse") {}
};
using Transaction = SqlTransaction;

}  // namespace

std::unique_ptr<PurseLedger> PurseLedger::open(const std::filesystem::path& directory, std::string& error) {
    const std::filesystem::path file = directory / "accounts.db";
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        error = fmt::format("cannot open the account database {}: {}", file.string(), db ? sqlite3_errmsg(db) : "");
        // A failed open may still leave a handle, which holds the error text and has to be closed
        // after that is read. Closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // From here the ledger owns the handle, so the failure below closes it through the destructor.
    std::unique_ptr<PurseLedger> ledger(new PurseLedger(db));
    // Set before the schema runs, which may itself have to wait for another connection's lock.
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = fmt::format("the account database {} is not usable: {}", file.string(), sqlite3_errmsg(db));
        return nullptr;
    }
    return ledger;
}

PurseLedger::~PurseLedger() {
    sqlite3_close(m_db);
}

std::optional<Purse> PurseLedger::purse(std::uint32_t userId) {
    Query query(m_db, "SELECT gold, gold_currency FROM accounts WHERE user_id = ?1;");
    query.number(1, userId);
    if (!query.row()) return std::nullopt;
    return Purse{query.numberAt(0), query.realAt(1)};
}

PurseLedger::ExchangeResult PurseLedger::exchange(std::uint32_t userId, std::int64_t coins, std::int64_t rate) {
    if (coins <= 0 || rate <= 0) return Exchange_Failed;
    Transaction transaction(m_db);
    if (!transaction.ok()) return Exchange_Failed;
    // With 5.5 coins, paying 5 leaves 0.5, while paying 6 matches no row. An unknown player
    // matches none either and is also reported as short of coins.
    Query pay(m_db,
              "UPDATE accounts SET gold_currency = gold_currency - ?1 WHERE user_id = ?2 AND gold_currency - ?1 >= 0;");
    pay.number(1, coins).number(2, userId);
    if (!pay.changed()) return Exchange_CoinsShort;
    Query gain(m_db, "UPDATE accounts SET gold = gold + ?1 WHERE user_id = ?2;");
    gain.number(1, coins * rate).number(2, userId);
    if (!gain.changed() || !transaction.commit()) return Exchange_Failed;
    return Exchange_Ok;
}

std::int32_t PurseLedger::allowancesTaken(std::uint32_t userId, std::int64_t day) {
    Query query(m_db, "SELECT taken FROM allowance_days WHERE user_id = ?1 AND day = ?2;");
    query.number(1, userId).number(2, day);
    return query.row() ? static_cast<std::int32_t>(query.numberAt(0)) : 0;
}

bool PurseLedger::payAllowance(std::uint32_t userId, std::int64_t amount, std::int64_t shortOf, std::int32_t perDay,
                               std::int64_t day) {
    if (amount <= 0) return false;
    Transaction transaction(m_db);
    if (!transaction.ok()) return false;
    // The first allowance of a day inserts a count of 1 and later ones raise it. With perDay at 3
    // the fourth request changes no row and is refused.
    Query count(m_db,
                "INSERT INTO allowance_days (user_id, day, taken) VALUES (?1, ?2, 1) "
                "ON CONFLICT (user_id, day) DO UPDATE SET taken = taken + 1 WHERE taken < ?3;");
    count.number(1, userId).number(2, day).number(3, perDay);
    if (!count.changed()) return false;
    // A player who already holds shortOf or more matches no row, and the count raised above is
    // then not committed.
    Query pay(m_db, "UPDATE accounts SET gold = gold + ?1 WHERE user_id = ?2 AND gold < ?3;");
    pay.number(1, amount).number(2, userId).number(3, shortOf);
    return pay.changed() && transaction.commit();
}

}  // namespace devserver
