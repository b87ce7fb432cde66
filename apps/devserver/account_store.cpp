#include "account_store.h"

#include <sqlite3.h>

#include "server_log.h"

namespace devserver {

namespace {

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

constexpr const char* kColumns = "user_id, account, nickname, digest, phone, head_id, sex, gold, gold_currency";

/// One prepared statement, finalised when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_statement, nullptr) != SQLITE_OK) {
            logLine("accounts: {}", sqlite3_errmsg(db));
            m_statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_statement != nullptr; }
    void bind(int index, const std::string& text) {
        sqlite3_bind_blob(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bindText(int index, const std::string& text) {
        sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, std::int64_t number) { sqlite3_bind_int64(m_statement, index, number); }
    void bind(int index, double number) { sqlite3_bind_double(m_statement, index, number); }
    int step() { return sqlite3_step(m_statement); }
    std::int64_t number(int column) const { return sqlite3_column_int64(m_statement, column); }
    double real(int column) const { return sqlite3_column_double(m_statement, column); }
    std::string text(int column) const {
        const void* bytes = sqlite3_column_blob(m_statement, column);
        const int length = sqlite3_column_bytes(m_statement, column);
        return bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(length)) : std::string();
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

Account readAccount(const Statement& row) {
    Account account;
    account.userId = static_cast<std::uint32_t>(row.number(0));
    account.account = row.text(1);
    account.nickname = row.text(2);
    account.digest = row.text(3);
    account.phone = row.text(4);
    account.headId = static_cast<std::uint16_t>(row.number(5));
    account.sex = static_cast<std::uint8_t>(row.number(6));
    account.gold = row.number(7);
    account.goldCurrency = static_cast<float>(row.real(8));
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
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<AccountStore> store(new AccountStore(db));
    sqlite3_busy_timeout(db, 2000);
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
            account.gold = kStartingGold;
            account.goldCurrency = kStartingGoldCurrency;
            insert.bind(1, account.account);
            insert.bind(2, account.nickname);
            insert.bindText(3, account.digest);
            insert.bindText(4, account.phone);
            insert.bind(5, static_cast<std::int64_t>(account.headId));
            insert.bind(6, static_cast<std::int64_t>(account.sex));
            insert.bind(7, account.gold);
            insert.bind(8, static_cast<double>(account.goldCurrency));
            if (insert.step() == SQLITE_DONE) {
                account.userId = static_cast<std::uint32_t>(sqlite3_last_insert_rowid(m_db));
            } else {
                logLine("accounts: {}", sqlite3_errmsg(m_db));
                result = AddResult::Failed;
            }
        }
    }
    execute(result == AddResult::Added ? "COMMIT;" : "ROLLBACK;");
    return result;
}

bool AccountStore::exists(const char* sql, const std::string& text) const {
    Statement query(m_db, sql);
    if (!query.ok()) return false;
    query.bind(1, text);
    return query.step() == SQLITE_ROW;
}

bool AccountStore::phoneTaken(const std::string& phone) const {
    Statement query(m_db, "SELECT 1 FROM accounts WHERE phone = ?1;");
    if (!query.ok()) return false;
    query.bindText(1, phone);
    return query.step() == SQLITE_ROW;
}

std::optional<Account> AccountStore::findOne(const char* where, const std::string* text, std::int64_t number) const {
    Statement query(m_db, fmt::format("SELECT {} FROM accounts WHERE {};", kColumns, where));
    if (!query.ok()) return std::nullopt;
    if (text) {
        query.bind(1, *text);
    } else {
        query.bind(1, number);
    }
    if (query.step() != SQLITE_ROW) return std::nullopt;
    return readAccount(query);
}

std::optional<Account> AccountStore::findByAccount(const std::string& account) const {
    return findOne("account = ?1", &account, 0);
}

std::optional<Account> AccountStore::findById(std::uint32_t userId) const {
    return findOne("user_id = ?1", nullptr, userId);
}

bool AccountStore::addGold(std::uint32_t userId, std::int64_t amount) {
    Statement update(m_db, "UPDATE accounts SET gold = MAX(0, gold + ?1) WHERE user_id = ?2;");
    if (!update.ok()) return false;
    update.bind(1, amount);
    update.bind(2, static_cast<std::int64_t>(userId));
    if (update.step() != SQLITE_DONE) {
        logLine("accounts: {}", sqlite3_errmsg(m_db));
        return false;
    }
    return sqlite3_changes(m_db) == 1;
}

}  // namespace devserver
