/*
 * Wraps one SQLite connection: open makes it, run executes a statement with named parameters and
 * gathers its rows, and writable tests whether a write would succeed. Faults come back as values,
 * a Result with code and message or a reason text, and not as exceptions from this code. Where a
 * file is the likely cause, whyNotOpen asks the file system for a plainer reason, which is put
 * before SQLite's own message. The connection closes when its last shared owner goes.
 */
#include "tool/sql/SqlConnection.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace sql {
namespace {

struct StmtCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtCloser>;

Result failure(sqlite3* db, int code, const std::string& text) {
    Result r;
    r.ok = false;
    r.code = code;
    // The message belongs to the connection's latest call, so it is copied here, before the
    // statement is finalized.
    r.message = sqlite3_errmsg(db);
    r.details = text;
    return r;
}

int bind(sqlite3_stmt* s, int index, const Value& v) {
    if (auto i = std::get_if<int64_t>(&v)) return sqlite3_bind_int64(s, index, *i);
    if (auto d = std::get_if<double>(&v)) return sqlite3_bind_double(s, index, *d);
    if (auto t = std::get_if<std::string>(&v))
        return sqlite3_bind_text(s, index, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    return sqlite3_bind_null(s, index);
}

Value column(sqlite3_stmt* s, int i) {
    switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER: return static_cast<int64_t>(sqlite3_column_int64(s, i));
        case SQLITE_FLOAT: return sqlite3_column_double(s, i);
        case SQLITE_NULL: return std::monostate{};
        default: {
            // The text is asked for before its length, because the conversion can change the byte
            // count. Blobs also come this way, and an empty one gives a null pointer.
            auto p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            return std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, i)));
        }
    }
}

}  // namespace

int64_t Row::integer(const std::string& name, int64_t fallback) const {
    const Value* v = get(name);
    if (!v) return fallback;
    if (auto i = std::get_if<int64_t>(v)) return *i;
    // Drops the fraction toward zero: 3.9 gives 3 and -3.9 gives -3. Infinity and NaN give the
    // fallback, as do text and NULL.
    if (auto d = std::get_if<double>(v)) return std::isfinite(*d) ? static_cast<int64_t>(std::trunc(*d)) : fallback;
    return fallback;
}

std::optional<std::string> Row::text(const std::string& name) const {
    const Value* v = get(name);
    if (!v || isNull(*v)) return std::nullopt;
    if (auto t = std::get_if<std::string>(v)) return *t;
    if (auto i = std::get_if<int64_t>(v)) return std::to_string(*i);
    // to_string writes six decimals, so 1.5 becomes "1.500000".
    return std::to_string(std::get<double>(*v));
}

// close_v2 accepts null and puts the real close off until the last statement is finalized.
Connection::~Connection() { sqlite3_close_v2(db_); }

namespace {
// Why a file cannot be opened, in terms the player can act on; empty when nothing is plainly wrong.
std::string whyNotOpen(const std::string& path, bool readOnly) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "a folder stands where the file should be";
        if (!S_ISREG(st.st_mode)) return "it is not a plain file";
        if (::access(path.c_str(), readOnly ? R_OK : R_OK | W_OK) != 0) return std::strerror(errno);
        return {};
    }
    // Past this point the file does not exist, so the cause is looked for in its folder.
    if (errno != ENOENT) return std::strerror(errno);
    const size_t slash = path.find_last_of('/');
    // The slash is kept so that "/save.db" gives "/" and not an empty name; a bare "save.db" gives
    // the current folder.
    const std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    if (::stat(dir.c_str(), &st) != 0) return "its folder " + dir + ": " + std::strerror(errno);
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return "its folder " + dir + ": " + std::strerror(errno);
    return {};
}
}  // namespace

std::shared_ptr<Connection> Connection::open(const std::string& path, std::string& error, int* code, bool readOnly) {
    sqlite3* db = nullptr;
    // URIs are taken only where the game writes them ("file:..." to attach the template read-only).
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_URI;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = whyNotOpen(path, readOnly);
        // A failed open usually still leaves a handle, which holds the message and has to be
        // closed; it is null when there was no memory for one.
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        error = path + ": " + (why.empty() ? message : why + " (" + message + ")");
        if (code) *code = rc;
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Keeps codes primary, as isDamage compares whole values: the extended SQLITE_CORRUPT_VTAB is
    // 267 and would not match SQLITE_CORRUPT, which is 11.
    sqlite3_extended_result_codes(db, 0);
    // Another program (a backup, a viewer) may hold the file for a moment: wait rather than fail.
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    // From here the connection owns the handle, so the early return below closes it too.
    auto conn = std::shared_ptr<Connection>(new Connection(db, path));
    if (readOnly) return conn;
    // These take effect only on a file that has no tables yet; the template already carries them.
    for (const char* pragma : {"PRAGMA page_size=1024", "PRAGMA auto_vacuum=0", "PRAGMA synchronous=FULL"}) {
        Result r = conn->run(pragma);
        if (!r.ok) {
            std::string why = whyNotOpen(path, readOnly);
            error = path + ": " + (why.empty() ? r.message : why + " (" + r.message + ")");
            if (code) *code = r.code;
            return nullptr;
        }
    }
    return conn;
}

// Runs the first statement of the text only, as the rest is not asked for. Parameter names carry
// their prefix, such as ":id", because SQLite matches them whole.
Result Connection::run(const std::string& text, const Params& params) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &raw, nullptr);
    // Owned at once, so each return below finalizes the statement.
    Stmt stmt(raw);
    if (rc != SQLITE_OK) return failure(db_, rc, text);
    if (!stmt) return {};  // nothing but white space or a comment

    for (const auto& [name, value] : params) {
        int index = sqlite3_bind_parameter_index(stmt.get(), name.c_str());
        if (index == 0) continue;  // a parameter the statement does not use
        if ((rc = bind(stmt.get(), index, value)) != SQLITE_OK) return failure(db_, rc, text);
    }
    // SQLite would quietly take NULL for an unbound parameter, so a forgotten one is refused
    // before any step. With ":id" and ":name" in the text and only ":id" given, the message names
    // ":name". A nameless "?" cannot be matched and is refused as well.
    for (int i = 1, n = sqlite3_bind_parameter_count(stmt.get()); i <= n; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt.get(), i);
        bool given = false;
        for (const auto& p : params) given = given || (name && p.first == name);
        if (!given) {
            Result r;
            r.ok = false;
            r.code = SQLITE_MISUSE;
            r.message = std::string("no value for parameter ") + (name ? name : "?");
            r.details = text;
            return r;
        }
    }

    Result result;
    const int columns = sqlite3_column_count(stmt.get());
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        Row row;
        row.columns.reserve(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i) row.columns.emplace_back(sqlite3_column_name(stmt.get(), i), column(stmt.get(), i));
        result.rows.push_back(std::move(row));
    }
    // An error in mid-read discards the rows gathered so far.
    if (rc != SQLITE_DONE) return failure(db_, rc, text);
    // Both numbers belong to the connection, not the statement: after a SELECT they still describe
    // an earlier write.
    result.changes = sqlite3_changes(db_);
    result.lastInsertRowId = sqlite3_last_insert_rowid(db_);
    return result;
}

bool Connection::writable(std::string& reason) {
    if (sqlite3_db_readonly(db_, "main") == 1) {
        std::string why = whyNotOpen(path_, false);
        reason = path_ + ": " + (why.empty() ? "the file is open read-only" : why);
        return false;
    }
    // A write rolled back: it needs the journal beside the file, which a read-only folder or a full disk
    // refuses, where the file's own permissions would not tell.
    for (const char* step : {"SAVEPOINT kp_probe", "CREATE TABLE kp_probe(x)"}) {
        Result r = run(step);
        if (!r.ok) {
            std::string why = whyNotOpen(path_, false);
            reason = path_ + ": " + (why.empty() ? r.message : why + " (" + r.message + ")");
            run("ROLLBACK TO kp_probe");
            run("RELEASE kp_probe");
            return false;
        }
    }
    // ROLLBACK TO undoes the table but leaves the savepoint open; RELEASE then ends it, and
    // without that the connection would stay in a transaction.
    run("ROLLBACK TO kp_probe");
    run("RELEASE kp_probe");
    return true;
}

// True for a file whose content is at fault; a busy, full or unreadable one gives false.
bool isDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT; }

}  // namespace sql
