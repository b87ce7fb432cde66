#pragma once
// The development server's one way to talk to SQLite: a prepared statement whose values are always bound, and a
// write transaction that rolls back unless committed.

#include <cstdint>
#include <string>

#include <sqlite3.h>

#include "server_log.h"

namespace devserver {

/// One prepared statement, finalised when it goes out of scope. A statement that does not prepare logs why, under
/// `owner`, and then answers every step with "no row" and "not changed".
class SqlStatement {
public:
    SqlStatement(sqlite3* db, const std::string& sql, const char* owner) : m_db(db), m_owner(owner) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_statement, nullptr) != SQLITE_OK) {
            logLine("{}: {}", m_owner, sqlite3_errmsg(db));
            m_statement = nullptr;
        }
    }
    ~SqlStatement() { sqlite3_finalize(m_statement); }
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool ok() const { return m_statement != nullptr; }
    /// Bytes as they are (names travel in GBK, so they are stored as blobs).
    SqlStatement& blob(int index, const std::string& bytes) {
        sqlite3_bind_blob(m_statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }
    SqlStatement& text(int index, const std::string& text) {
        sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    SqlStatement& number(int index, std::int64_t value) {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    SqlStatement& real(int index, double value) {
        sqlite3_bind_double(m_statement, index, value);
        return *this;
    }
    /// Steps once; true when that gave a row.
    bool row() { return ok() && sqlite3_step(m_statement) == SQLITE_ROW; }
    /// Runs a change; true when it went through.
    bool done() {
        if (!ok()) return false;
        if (sqlite3_step(m_statement) != SQLITE_DONE) {
            logLine("{}: {}", m_owner, sqlite3_errmsg(m_db));
            return false;
        }
        return true;
    }
    /// Runs a change; true when it went through and touched at least one row.
    bool changed() { return done() && sqlite3_changes(m_db) > 0; }
    std::int64_t numberAt(int column) const { return sqlite3_column_int64(m_statement, column); }
    double realAt(int column) const { return sqlite3_column_double(m_statement, column); }
    std::string bytesAt(int column) const {
        const void* bytes = sqlite3_column_blob(m_statement, column);
        const int length = sqlite3_column_bytes(m_statement, column);
        return bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(length)) : std::string();
    }

private:
    sqlite3* m_db;
    const char* m_owner;
    sqlite3_stmt* m_statement = nullptr;
};

/// A write transaction that rolls back unless committed.
class SqlTransaction {
public:
    explicit SqlTransaction(sqlite3* db) : m_db(db) {
        m_open = sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~SqlTransaction() {
        if (m_open) sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    bool ok() const { return m_open; }
    bool commit() {
        if (!m_open) return false;
        m_open = false;
        return sqlite3_exec(m_db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* m_db;
    bool m_open = false;
};

}  // namespace devserver
