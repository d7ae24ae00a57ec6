#pragma once
// Reads the player row straight from a database file, as a player's next start would find it.
#include <sqlite3.h>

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
