#pragma once
// Reads a database file straight, as a player's next start would find it, and changes it behind the
// game's back.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

// A column of the player row ("" when there is none or the file cannot be read).
inline std::string stored(const std::filesystem::path& db, const std::string& column) {
    sqlite3* con = nullptr;
    std::string value;
    if (sqlite3_open_v2(db.c_str(), &con, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(con, ("select " + column + " from userData").c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(con);
    return value;
}

// One integer the query finds (-1 when it finds nothing or the file cannot be read).
inline int64_t storedInt(const std::filesystem::path& db, const std::string& query) {
    sqlite3* con = nullptr;
    int64_t v = -1;
    if (sqlite3_open_v2(db.c_str(), &con, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(con, query.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(con);
    return v;
}

// Runs statements on the file; false when it cannot be opened or a statement fails.
inline bool runOnFile(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* con = nullptr;
    const bool ok = sqlite3_open_v2(db.c_str(), &con, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                    sqlite3_exec(con, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(con);
    return ok;
}
