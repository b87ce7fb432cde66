/*
 * Reads and changes players' balances, strong boxes, VIP terms and phone bindings through one
 * SQLite connection, which open() makes and the destructor closes. The methods that write to
 * account_extras first run ensureEntry, so that a row is there for their UPDATE to hit. Money
 * moves as several updates in one transaction: the WHERE clause of a debit decides whether the row
 * holds enough, changed() reports it, and returning before commit() undoes the steps already
 * taken. The accounts table is used but not created here, so it must already be in the file.
 */
#include "account_ledger.h"

#include <algorithm>

#include <sqlite3.h>

#include "server_log.h"
#include "sqlite_statement.h"

namespace devserver {

namespace {

// Amounts live in whole units; the CHECKs are the last guard, the conditional updates below the first.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS account_extras (
    user_id INTEGER PRIMARY KEY,
    coffer_gold INTEGER NOT NULL DEFAULT 0 CHECK (coffer_gold >= 0),
    coffer_expire INTEGER NOT NULL DEFAULT 0,
    vip_expire INTEGER NOT NULL DEFAULT 0,
    vip_level INTEGER NOT NULL DEFAULT 0,
    second_digest TEXT NOT NULL DEFAULT '',
    paper_kind BLOB NOT NULL DEFAULT '',
    paper_no BLOB NOT NULL DEFAULT '',
    question BLOB NOT NULL DEFAULT '',
    answer BLOB NOT NULL DEFAULT '',
    bound_phone TEXT NOT NULL DEFAULT '',
    phone_login INTEGER NOT NULL DEFAULT 0,
    bind_awarded INTEGER NOT NULL DEFAULT 0
);
)";

class Statement : public SqlStatement {
public:
    Statement(sqlite3* db, const char* sql) : SqlStatement(db, sql, "ledger") {}
};
using Transaction = SqlTransaction;

// These numbers leave the ledger as MoneyOutcome::result, and AccountService compares them as bare
// 2 and 3, so both sides have to change together.
enum MoveResult : std::int32_t {
    Move_Ok = 0,
    Move_HandShort = 2,
    Move_BoxShort = 3,
};

// AccountService translates 1 and 2 into a different code for the box and for VIP; renumbering
// here would silently change what the player is told.
enum BuyResult : std::int32_t {
    Buy_Ok = 0,
    Buy_GameShort = 1,
    Buy_PremiumShort = 2,
};

// Lies outside both enums above, so a caller that switches on the result lands in its default
// branch. It covers a missing account, a transaction that did not start or commit, and an update
// that hit no row.
constexpr std::int32_t kFailed = -1;

}  // namespace

std::unique_ptr<AccountLedger> AccountLedger::open(const std::filesystem::path& directory, std::string& error) {
    const std::filesystem::path file = directory / "accounts.db";
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        error = fmt::format("cannot open the account database {}: {}", file.string(), db ? sqlite3_errmsg(db) : "");
        // SQLite usually hands out a handle even when opening fails, and it must be closed all the
        // same; closing a null handle does nothing. The message above is built first because it
        // reads from that handle.
        sqlite3_close(db);
        return nullptr;
    }
    // From here the ledger owns the handle, so the early return below closes it through the
    // destructor. The constructor is private, which is why std::make_unique cannot be used.
    std::unique_ptr<AccountLedger> ledger(new AccountLedger(db));
    // Waits up to 2000 ms for a lock held by another connection to the same file before a
    // statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    if (!ledger->execute("PRAGMA synchronous=NORMAL;") || !ledger->execute(kSchema)) {
        error = fmt::format("the account database {} is not usable: {}", file.string(), sqlite3_errmsg(db));
        return nullptr;
    }
    return ledger;
}

AccountLedger::~AccountLedger() {
    sqlite3_close(m_db);
}

// For SQL without parameters or result rows. SQLite allocates the message on failure, so it has to
// go back through sqlite3_free, which accepts null.
bool AccountLedger::execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    logLine("ledger: {}", message ? message : "unknown error");
    sqlite3_free(message);
    return false;
}

// Makes the extras row on first use and tells whether it exists. The INSERT selects from accounts,
// so an unknown player adds nothing and the result is false. For an existing row IGNORE keeps
// everything as it is; a phone removed later is therefore not filled in again from the
// registration.
bool AccountLedger::ensureEntry(std::uint32_t userId) {
    Statement add(m_db,
                  "INSERT OR IGNORE INTO account_extras (user_id, bound_phone) "
                  "SELECT user_id, phone FROM accounts WHERE user_id = ?1;");
    add.number(1, userId);
    // Runs the insert; its answer is dropped because "nothing changed" may mean either that the
    // row was there already or that there is no such player. The query below tells the two apart.
    add.changed();
    Statement found(m_db, "SELECT 1 FROM account_extras WHERE user_id = ?1;");
    found.number(1, userId);
    return found.row();
}

std::optional<LedgerEntry> AccountLedger::entry(std::uint32_t userId) {
    if (!ensureEntry(userId)) return std::nullopt;
    Statement query(m_db,
                    "SELECT a.gold, a.gold_currency, e.coffer_gold, e.coffer_expire, e.vip_expire, e.vip_level, "
                    "e.second_digest, e.paper_kind, e.paper_no, e.question, e.answer, e.bound_phone, e.phone_login, "
                    "e.bind_awarded FROM accounts a JOIN account_extras e ON e.user_id = a.user_id "
                    "WHERE a.user_id = ?1;");
    query.number(1, userId);
    if (!query.row()) return std::nullopt;
    LedgerEntry entry;
    entry.userId = userId;
    // The indexes follow the order of the SELECT list above, so a column put in the middle shifts
    // all those after it.
    entry.gold = query.numberAt(0);
    entry.goldCurrency = query.realAt(1);
    entry.cofferGold = query.numberAt(2);
    entry.cofferExpire = query.numberAt(3);
    entry.vipExpire = query.numberAt(4);
    entry.vipLevel = static_cast<std::int32_t>(query.numberAt(5));
    entry.secondDigest = query.bytesAt(6);
    entry.paperKind = query.bytesAt(7);
    entry.paperNo = query.bytesAt(8);
    entry.question = query.bytesAt(9);
    entry.answer = query.bytesAt(10);
    entry.boundPhone = query.bytesAt(11);
    entry.phoneLogin = query.numberAt(12) != 0;
    entry.bindAwarded = query.numberAt(13) != 0;
    return entry;
}

// Pairs a result code with the balances as this connection sees them now. An unknown player keeps
// the code and gets zero balances; award stays 0 for the caller to fill in.
MoneyOutcome AccountLedger::balances(std::uint32_t userId, std::int32_t result) {
    MoneyOutcome outcome;
    outcome.result = result;
    Statement query(m_db, "SELECT gold, gold_currency FROM accounts WHERE user_id = ?1;");
    query.number(1, userId);
    if (query.row()) {
        outcome.gold = query.numberAt(0);
        outcome.goldCurrency = query.realAt(1);
    }
    return outcome;
}

// One signed amount serves both directions. With 100 on hand and 500 in the box, moving -300
// leaves 400 on hand and 200 in the box; moving 300 stops at the hand, since 100 - 300 is below
// zero.
MoneyOutcome AccountLedger::moveIntoBox(std::uint32_t userId, std::int64_t amount) {
    if (!ensureEntry(userId)) return balances(userId, kFailed);
    Transaction transaction(m_db);
    if (!transaction.ok()) return balances(userId, kFailed);
    // Each side changes only when it holds enough, so neither can go below zero.
    Statement hand(m_db, "UPDATE accounts SET gold = gold - ?1 WHERE user_id = ?2 AND gold - ?1 >= 0;");
    hand.number(1, amount).number(2, userId);
    // Taking out adds to the hand, so for a negative amount a refusal here cannot mean a shortage
    // and is reported as a plain failure.
    if (!hand.changed()) return balances(userId, amount > 0 ? Move_HandShort : kFailed);
    Statement box(m_db,
                  "UPDATE account_extras SET coffer_gold = coffer_gold + ?1 "
                  "WHERE user_id = ?2 AND coffer_gold + ?1 >= 0;");
    box.number(1, amount).number(2, userId);
    if (!box.changed()) {
        return balances(userId, Move_BoxShort);  // the transaction rolls the hand back
    }
    if (!transaction.commit()) return balances(userId, kFailed);
    return balances(userId, Move_Ok);
}

MoneyOutcome AccountLedger::buyMonths(std::uint32_t userId, Purchase what, std::int64_t months, bool premium,
                                      std::int64_t gameCost, double premiumCost, std::int64_t award, std::int64_t now) {
    // The running expiry is needed further down, and this read also creates the extras row that
    // the last update extends.
    const std::optional<LedgerEntry> before = entry(userId);
    if (!before) return balances(userId, kFailed);
    Transaction transaction(m_db);
    if (!transaction.ok()) return balances(userId, kFailed);
    if (premium) {
        Statement pay(m_db,
                      "UPDATE accounts SET gold_currency = gold_currency - ?1 "
                      "WHERE user_id = ?2 AND gold_currency - ?1 >= 0;");
        pay.real(1, premiumCost).number(2, userId);
        if (!pay.changed()) return balances(userId, Buy_PremiumShort);
    } else {
        Statement pay(m_db, "UPDATE accounts SET gold = gold - ?1 WHERE user_id = ?2 AND gold - ?1 >= 0;");
        pay.number(1, gameCost).number(2, userId);
        if (!pay.changed()) return balances(userId, Buy_GameShort);
    }
    // Credited after the payment, so the award cannot help to pay for the purchase that earns it.
    if (award > 0) {
        Statement pay(m_db, "UPDATE accounts SET gold = gold + ?1 WHERE user_id = ?2;");
        pay.number(1, award).number(2, userId);
        if (!pay.changed()) return balances(userId, kFailed);
    }
    const std::int64_t running = what == Purchase::Coffer ? before->cofferExpire : before->vipExpire;
    // A running term is prolonged and a lapsed one starts afresh. At now = 1,000,000 one month
    // (2,592,000 s) turns an expiry of 1,500,000 into 4,092,000, but one of 400,000 into
    // 3,592,000.
    const std::int64_t expire = std::max(running, now) + months * kSecondsPerMonth;
    // A first VIP purchase lifts level 0 to 1, while MAX keeps a higher level when the term is
    // renewed.
    Statement extend(m_db, what == Purchase::Coffer
                               ? "UPDATE account_extras SET coffer_expire = ?1 WHERE user_id = ?2;"
                               : "UPDATE account_extras SET vip_expire = ?1, vip_level = MAX(vip_level, 1) "
                                 "WHERE user_id = ?2;");
    extend.number(1, expire).number(2, userId);
    if (!extend.changed() || !transaction.commit()) return balances(userId, kFailed);
    MoneyOutcome outcome = balances(userId, Buy_Ok);
    outcome.award = award;
    return outcome;
}

bool AccountLedger::setSecondPassword(std::uint32_t userId, const SecondPassword& password) {
    if (!ensureEntry(userId)) return false;
    Statement update(m_db,
                     "UPDATE account_extras SET second_digest = ?1, paper_kind = ?2, paper_no = ?3, question = ?4, "
                     "answer = ?5 WHERE user_id = ?6;");
    update.text(1, password.digest)
        .blob(2, password.paperKind)
        .blob(3, password.paperNo)
        .blob(4, password.question)
        .blob(5, password.answer)
        .number(6, userId);
    return update.changed();
}

std::int32_t AccountLedger::setProfile(std::uint32_t userId, std::uint8_t sex, const std::string& nickname,
                                       std::int16_t head) {
    // The nickname is bound as bytes, not text. SQLite never treats a blob as equal to a text, so
    // binding it as text would stop it from colliding with nicknames stored as blobs.
    Statement update(m_db, "UPDATE accounts SET sex = ?1, nickname = ?2, head_id = ?3 WHERE user_id = ?4;");
    update.number(1, sex).blob(2, nickname).number(3, head).number(4, userId);
    return update.changed() ? 0 : 1;  // a taken nickname breaks the column's uniqueness and changes nothing
}

// Looks at both the registration phone and the bound one. Unbinding clears only the latter, so a
// number an account registered with stays taken for others.
bool AccountLedger::phoneUsedByOther(std::uint32_t userId, const std::string& phone) {
    Statement query(m_db,
                    "SELECT 1 FROM accounts WHERE phone = ?1 AND user_id != ?2 "
                    "UNION SELECT 1 FROM account_extras WHERE bound_phone = ?1 AND user_id != ?2;");
    query.text(1, phone).number(2, userId);
    return query.row();
}

bool AccountLedger::setBoundPhone(std::uint32_t userId, const std::string& phone) {
    if (!ensureEntry(userId)) return false;
    // Removing the binding also ends logging in with it.
    Statement update(m_db,
                     "UPDATE account_extras SET bound_phone = ?1, phone_login = CASE WHEN ?1 = '' THEN 0 "
                     "ELSE phone_login END WHERE user_id = ?2;");
    update.text(1, phone).number(2, userId);
    return update.changed();
}

bool AccountLedger::setPhoneLogin(std::uint32_t userId, bool on) {
    if (!ensureEntry(userId)) return false;
    // The condition on bound_phone means that login by phone cannot be switched while no number is
    // bound; the update then hits no row and the method returns false.
    Statement update(m_db, "UPDATE account_extras SET phone_login = ?1 WHERE user_id = ?2 AND bound_phone != '';");
    update.number(1, on ? 1 : 0).number(2, userId);
    return update.changed();
}

std::optional<std::uint32_t> AccountLedger::phoneLoginUser(const std::string& phone) {
    // An empty bound_phone stands for "none", so an empty number must not be looked up as if it
    // were one.
    if (phone.empty()) return std::nullopt;
    Statement query(m_db, "SELECT user_id FROM account_extras WHERE bound_phone = ?1 AND phone_login != 0;");
    query.text(1, phone);
    if (!query.row()) return std::nullopt;
    return static_cast<std::uint32_t>(query.numberAt(0));
}

MoneyOutcome AccountLedger::payBindAward(std::uint32_t userId, std::int64_t award) {
    if (!ensureEntry(userId)) return balances(userId, kFailed);
    Transaction transaction(m_db);
    if (!transaction.ok()) return balances(userId, kFailed);
    // Marking comes before paying, and bind_awarded = 0 in the condition lets it succeed once per
    // account. Both updates share the transaction, so a failed payment also takes back the mark.
    Statement mark(m_db,
                   "UPDATE account_extras SET bind_awarded = 1 "
                   "WHERE user_id = ?1 AND bind_awarded = 0 AND bound_phone != '';");
    mark.number(1, userId);
    // Result 1 also comes back when no phone is bound, because the same condition requires one.
    if (!mark.changed()) return balances(userId, 1);
    Statement pay(m_db, "UPDATE accounts SET gold = gold + ?1 WHERE user_id = ?2;");
    pay.number(1, award).number(2, userId);
    if (!pay.changed() || !transaction.commit()) return balances(userId, kFailed);
    MoneyOutcome outcome = balances(userId, 0);
    outcome.award = award;
    return outcome;
}

}  // namespace devserver
