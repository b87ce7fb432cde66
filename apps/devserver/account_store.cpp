/*
 * Opens the account database and runs the SQL behind registration, lookups and balance changes.
 * Use starts with open(), which returns a store owning the connection once the schema and the id
 * counter are in place. Registration does its uniqueness checks and its insert inside one
 * transaction and reports which value clashed. Both lookups go through one SELECT and one row
 * reader, so an Account is filled the same way for either key.
 */
#include "account_store.h"

#include <sqlite3.h>

#include "server_log.h"
#include "sqlite_statement.h"

namespace devserver {

namespace {

// The phone column is not UNIQUE because accounts without a number all hold ''; add() keeps real
// numbers distinct instead. AUTOINCREMENT makes SQLite keep the sqlite_sequence table that open()
// seeds.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
    user_id INTEGER PRIMARY KEY AUTOINCREMENT,
    account BLOB NOT NULL UNIQUE,
    nickname BLOB NOT NULL UNIQUE,
    digest TEXT NOT NULL,
    phone TEXT NOT NULL DEFAULT '',
    head_id INTEGER NOT NULL DEFAULT 1,
    sex INTEGER NOT NULL DEFAULT 0,
    gold INTEGER NOT NULL,
    gold_currency REAL NOT NULL
);
)";

// readAccount reads these by position, from 0 for user_id to 8 for gold_currency, so both must
// change together.
constexpr const char* kColumns = "user_id, account, nickname, digest, phone, head_id, sex, gold, gold_currency";

class Statement : public SqlStatement {
public:
    Statement(sqlite3* db, const std::string& sql) : SqlStatement(db, sql, "accounts") {}
};

Account readAccount(const Statement& row) {
    Account account;
    account.userId = static_cast<std::uint32_t>(row.numberAt(0));
    account.account = row.bytesAt(1);
    account.nickname = row.bytesAt(2);
    account.digest = row.bytesAt(3);
    account.phone = row.bytesAt(4);
    account.headId = static_cast<std::uint16_t>(row.numberAt(5));
    account.sex = static_cast<std::uint8_t>(row.numberAt(6));
    account.gold = row.numberAt(7);
    account.goldCurrency = static_cast<float>(row.realAt(8));
    return account;
}

}  // namespace

std::unique_ptr<AccountStore> AccountStore::open(const std::filesystem::path& directory, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(directory, made);
    const std::filesystem::path file = directory / "accounts.db";
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        error = fmt::format("cannot open the account database {}: {}", file.string(), db ? sqlite3_errmsg(db) : "");
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed; closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<AccountStore> store(new AccountStore(db));
    sqlite3_busy_timeout(db, 2000);
    // Sets the counter to 10000, so the first insert gets id 10001; a counter that already exists
    // is left alone. This must run after the schema, since sqlite_sequence appears with the first
    // AUTOINCREMENT table.
    const std::string seed = fmt::format(
        "INSERT INTO sqlite_sequence(name, seq) SELECT 'accounts', {} "
        "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = 'accounts');",
        kFirstUserId - 1);
    if (!store->execute("PRAGMA journal_mode=WAL;") || !store->execute("PRAGMA synchronous=NORMAL;") ||
        !store->execute(kSchema) || !store->execute(seed.c_str())) {
        error = fmt::format("the account database {} is not usable: {}", file.string(), sqlite3_errmsg(db));
        return nullptr;
    }
    return store;
}

AccountStore::~AccountStore() {
    sqlite3_close(m_db);
}

bool AccountStore::execute(const char* sql) const {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    logLine("accounts: {}", message ? message : "unknown error");
    sqlite3_free(message);
    return false;
}

AddResult AccountStore::add(Account& account) {
    // Takes the write lock before the checks, so no other connection can claim a name between a
    // check and the insert.
    if (!execute("BEGIN IMMEDIATE;")) return AddResult::Failed;
    AddResult result = AddResult::Added;
    if (exists("SELECT 1 FROM accounts WHERE account = ?1;", account.account)) {
        result = AddResult::AccountTaken;
    } else if (exists("SELECT 1 FROM accounts WHERE nickname = ?1;", account.nickname)) {
        result = AddResult::NicknameTaken;
    } else if (!account.phone.empty() && phoneTaken(account.phone)) {
        result = AddResult::PhoneTaken;
    } else {
        Statement insert(m_db,
                         "INSERT INTO accounts (account, nickname, digest, phone, head_id, sex, gold, gold_currency) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8);");
        if (!insert.ok()) {
            result = AddResult::Failed;
        } else {
            // The starting balances replace whatever the caller put in the record.
            account.gold = kStartingGold;
            account.goldCurrency = kStartingGoldCurrency;
            insert.blob(1, account.account)
                .blob(2, account.nickname)
                .text(3, account.digest)
                .text(4, account.phone)
                .number(5, account.headId)
                .number(6, account.sex)
                .number(7, account.gold)
                .real(8, account.goldCurrency);
            if (insert.done()) {
                account.userId = static_cast<std::uint32_t>(sqlite3_last_insert_rowid(m_db));
            } else {
                result = AddResult::Failed;
            }
        }
    }
    execute(result == AddResult::Added ? "COMMIT;" : "ROLLBACK;");
    return result;
}

bool AccountStore::exists(const char* sql, const std::string& text) const {
    Statement query(m_db, sql);
    return query.blob(1, text).row();
}

bool AccountStore::phoneTaken(const std::string& phone) const {
    Statement query(m_db, "SELECT 1 FROM accounts WHERE phone = ?1;");
    return query.text(1, phone).row();
}

// A null text selects the number key. Text is bound as a blob, which suits account and nickname;
// SQLite never finds a blob equal to text, so a phone could not be looked up this way. The
// condition is pasted into the SQL, so it must be a constant.
std::optional<Account> AccountStore::findOne(const char* where, const std::string* text, std::int64_t number) const {
    Statement query(m_db, fmt::format("SELECT {} FROM accounts WHERE {};", kColumns, where));
    if (!query.ok()) return std::nullopt;
    if (text) {
        query.blob(1, *text);
    } else {
        query.number(1, number);
    }
    if (!query.row()) return std::nullopt;
    return readAccount(query);
}

std::optional<Account> AccountStore::findByAccount(const std::string& account) const {
    return findOne("account = ?1", &account, 0);
}

std::optional<Account> AccountStore::findById(std::uint32_t userId) const {
    return findOne("user_id = ?1", nullptr, userId);
}

bool AccountStore::addGold(std::uint32_t userId, std::int64_t amount) {
    // With 300 beans, a score of -500 leaves 0. SQLite counts a matched row even when its value
    // stays the same, so zero changes means no such account.
    Statement update(m_db, "UPDATE accounts SET gold = MAX(0, gold + ?1) WHERE user_id = ?2;");
    return update.number(1, amount).number(2, userId).done() && sqlite3_changes(m_db) == 1;
}

}  // namespace devserver
