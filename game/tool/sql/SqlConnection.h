#pragma once
// One SQLite connection, owned and closed with the object. Statements run on the calling (main)
// thread; SqlStatement delivers their outcome on a later frame.
#include <memory>
#include <string>

#include "tool/sql/SqlValue.h"

struct sqlite3;

namespace sql {

class Connection {
public:
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    static constexpr int BUSY_TIMEOUT_MS = 3000;

    // Opens in create mode (a missing file is made empty) with page size 1024 and automatic
    // compaction off for a new file, and full synchronous writes; or read-only. A lock held by another
    // program is waited for up to BUSY_TIMEOUT_MS. Null with `error` set on failure: the file and why.
    static std::shared_ptr<Connection> open(const std::string& path, std::string& error, int* code = nullptr,
                                            bool readOnly = false);

    // Whether a write would succeed (tried and rolled back); false with the file and the reason.
    bool writable(std::string& reason);

    Result run(const std::string& text, const Params& params = {});
    const std::string& path() const { return path_; }
    sqlite3* handle() const { return db_; }

private:
    Connection(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    sqlite3* db_;
    std::string path_;
};

// Damage that moving the file aside and starting afresh cures, as opposed to a file that is only
// locked, busy, read-only or on a full disk, which must be kept.
bool isDamage(int sqliteCode);

}  // namespace sql
