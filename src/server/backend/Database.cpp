#include "server/backend/Database.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Server {
namespace {

constexpr int BusyMilliseconds = 5000;

/// The file exists before SQLite opens it, so that it never has wider rights than these; SQLite gives its journal
/// files the rights of the database.
void CreateOwnerOnly(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    ::chmod(file.parent_path().c_str(), S_IRWXU);
    const int handle = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (handle < 0)
        throw DatabaseError(fmt::format("Cannot make the database {0}", file.string()));
    ::fchmod(handle, S_IRUSR | S_IWUSR);
    ::close(handle);
}

} // namespace

Statement::~Statement() {
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK)
        m_database.Fail("bind");
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    if (sqlite3_bind_double(m_statement, index, value) != SQLITE_OK)
        m_database.Fail("bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    if (sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        m_database.Fail("bind");
    return *this;
}

Statement& Statement::Bind(int index, std::nullopt_t) {
    if (sqlite3_bind_null(m_statement, index) != SQLITE_OK)
        m_database.Fail("bind");
    return *this;
}

bool Statement::Next() {
    const int status = sqlite3_step(m_statement);
    if (status == SQLITE_ROW)
        return true;
    if (status == SQLITE_DONE)
        return false;
    m_database.Fail("step");
}

int Statement::Run() {
    while (Next()) {
    }
    return sqlite3_changes(m_database.m_db);
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

double Statement::Real(int column) const {
    return sqlite3_column_double(m_statement, column);
}

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))) : "";
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

Database::Database(const std::filesystem::path& file) {
    CreateOwnerOnly(file);
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw DatabaseError(fmt::format("Cannot open the database {0}: {1}", file.string(), message));
    }
    sqlite3_busy_timeout(m_db, BusyMilliseconds);
    // A commit that returned is on the disk: a server killed at any point keeps the old state or the new.
    Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
}

Database::~Database() {
    for (const auto& [sql, statement] : m_statements)
        sqlite3_finalize(statement);
    sqlite3_close(m_db);
}

void Database::Execute(Sql sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql.Text, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown";
        sqlite3_free(message);
        throw DatabaseError(fmt::format("The database refused a statement: {0}", text));
    }
}

Statement Database::Prepare(Sql sql) {
    auto [entry, isNew] = m_statements.try_emplace(sql.Text, nullptr);
    if (isNew &&
        sqlite3_prepare_v3(m_db, sql.Text, -1, SQLITE_PREPARE_PERSISTENT, &entry->second, nullptr) != SQLITE_OK) {
        m_statements.erase(entry);
        Fail("prepare");
    }
    return Statement(*this, entry->second);
}

std::int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(m_db);
}

void Database::Fail(std::string_view what) const {
    throw DatabaseError(fmt::format("The database failed to {0}: {1}", what, sqlite3_errmsg(m_db)));
}

Transaction::Transaction(Database& database) : m_database(database), m_turn(database.m_turn) {
    m_database.Execute("BEGIN IMMEDIATE");
    m_open = true;
}

Transaction::~Transaction() {
    if (m_open)
        sqlite3_exec(m_database.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
    if (!m_open)
        throw DatabaseError("The transaction has already ended");
    m_database.Execute("COMMIT");
    m_open = false;
}

} // namespace Orvo::Server
