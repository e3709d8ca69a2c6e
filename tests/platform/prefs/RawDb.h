// The store's file opened as another program would: to read rows behind the store's back or to
// hold its write lock. Closed on every way out of a test, so a failed check leaves no lock behind.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace prefstest {

struct RawDb {
    sqlite3* db = nullptr;
    explicit RawDb(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db); }
    ~RawDb() { sqlite3_close(db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    std::string One(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string text;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return text;
    }
    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

}  // namespace prefstest
