// The backend's state: one SQLite file in the server's data folder, readable by its owner only.
//
// Every backend call runs in exactly one Transaction, which is committed only when the call succeeds; calls take
// turns, so a call sees the state that the one before it left. SQL is always a literal of the source (Sql), and every
// value from outside is a bound parameter: no text of a request ever becomes part of a statement.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Orvo::Server {

/// SQL text that the compiler saw: a request cannot make one.
struct Sql {
    consteval Sql(const char* text) : Text(text) {}
    const char* Text;
};

/// A failure of the database itself (a full disk, a broken file), never of what a player asked.
struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Database;

/// A prepared statement, reset when it goes. Parameters count from 1, columns from 0.
class Statement {
public:
    Statement(Database& database, sqlite3_stmt* statement) : m_database(database), m_statement(statement) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, std::int64_t{value}); }
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, std::nullopt_t);
    template<class T>
    Statement& Bind(int index, const std::optional<T>& value) {
        return value ? Bind(index, *value) : Bind(index, std::nullopt);
    }
    /// Binds the values to parameters 1, 2, ...
    template<class... Values>
    Statement& With(const Values&... values) {
        int index = 0;
        (Bind(++index, values), ...);
        return *this;
    }

    /// True while there is a row to read.
    bool Next();
    /// Runs a statement that returns no rows. Returns the number of rows changed.
    int Run();

    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    Database& m_database;
    sqlite3_stmt* m_statement;
};

class Database {
public:
    /// Opens the file, making it and its folder when missing, readable by its owner only.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs statements that take no parameters, such as the creation of tables.
    void Execute(Sql sql);
    /// Prepared once, and kept.
    Statement Prepare(Sql sql);
    std::int64_t LastInsertId() const;

private:
    friend class Statement;
    friend class Transaction;

    [[noreturn]] void Fail(std::string_view what) const;

    sqlite3* m_db = nullptr;
    std::map<const char*, sqlite3_stmt*> m_statements;
    std::mutex m_turn; ///< Held by the running transaction.
};

/// One call's changes: all of them or none. Waits for the transaction of another call to end.
class Transaction {
public:
    explicit Transaction(Database& database);
    /// Rolls back unless committed.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();
    Database& Db() { return m_database; }
    Statement Prepare(Sql sql) { return m_database.Prepare(sql); }

private:
    Database& m_database;
    std::unique_lock<std::mutex> m_turn;
    bool m_open = false;
};

} // namespace Orvo::Server
