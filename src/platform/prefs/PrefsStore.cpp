#include "platform/prefs/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace {

PrefsStore* current = nullptr;
constexpr off_t kProbeBytes = 64 * 1024;

// The store was found damaged (as opposed to busy, missing or unwritable, which say nothing
// about the file's contents and must never make us move it aside).
struct Damaged {
    std::string problem;
};

std::string Describe(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    if (db) {
        const char* message = sqlite3_errmsg(db);
        if (message && text != message) text += std::string(": ") + message;
        // "disk I/O error" alone does not tell a full disk from a refused one.
        if (int error = sqlite3_system_errno(db); error != 0 && (code & 0xff) != SQLITE_BUSY)
            text += " (" + std::generic_category().message(error) + ")";
    }
    return text;
}

std::string WhyNotWritable(sqlite3* db, int code) {
    std::string detail = Describe(db, code);
    if (db && (sqlite3_system_errno(db) == ENOSPC || sqlite3_system_errno(db) == EDQUOT))
        return "the disk is full (" + detail + ")";
    switch (code & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN: return "the store file or its folder cannot be written (" + detail + ")";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program keeps the store busy (" + detail + ")";
        case SQLITE_FULL: return "the disk is full (" + detail + ")";
        case SQLITE_IOERR: return "the disk refused the write (" + detail + ")";
    }
    return detail;
}

bool IsDamageCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// `forWriting`: the caller means to write, so a refusal is told as why the store cannot be kept;
// a reader gets SQLite's own words.
void Check(sqlite3* db, int code, std::string_view what, bool forWriting = true) {
    if (code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW) return;
    if (IsDamageCode(code)) throw Damaged{std::string(what) + ": " + Describe(db, code)};
    throw PrefsError(std::string(what) + ": " + (forWriting ? WhyNotWritable(db, code) : Describe(db, code)));
}

void Exec(sqlite3* db, const char* sql) { Check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr), sql); }

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

void SyncDir(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

std::string_view PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::String: return "string";
    }
    return "?";
}

std::filesystem::path PrefsStore::FileIn(const std::filesystem::path& dataDir) { return dataDir / FileName; }

PrefsStore::PrefsStore(std::filesystem::path file, Options options) : file_(std::move(file)), options_(options) {
    Open();
    previous_ = current;
    current = this;
}

PrefsStore::~PrefsStore() {
    Close();
    if (current == this) current = previous_;
}

PrefsStore& PrefsStore::Current() {
    assert(current && "no preference store is open");
    if (!current) throw PrefsError("no preference store is open");
    return *current;
}

bool PrefsStore::HasCurrent() { return current != nullptr; }

void PrefsStore::Open() {
    if (options_.readOnly) {
        if (!std::filesystem::exists(file_)) return;  // nothing stored yet: an empty store
        std::string problem;
        if (!TryOpenAndLoad(problem)) {
            Close();
            throw PrefsError(file_.string() + " is damaged: " + problem);
        }
        return;
    }

    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path());
    if (!std::filesystem::exists(file_)) CreateFresh();
    std::string problem;
    if (TryOpenAndLoad(problem)) return;
    Close();
    KeepDamagedFile();
    Log::Error("PREFS: " + file_.string() + " is damaged (" + problem + "); kept as " +
               keptDamagedCopy_->string() + ", starting with empty preferences");
    CreateFresh();
    if (!TryOpenAndLoad(problem)) {
        Close();
        throw PrefsError("cannot create " + file_.string() + ": " + problem);
    }
}

// Switching a new database to WAL goes through a rollback journal, and a kill in that window
// leaves a hot journal that only a writer can roll back: the save tool, which never writes,
// could not read the store. So a new store is made complete under another name and renamed
// into place; a kill before the rename leaves no store at all, which reads as an empty one.
void PrefsStore::CreateFresh() {
    std::filesystem::path building = file_;
    building += ".new";
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(building.string() + suffix, ignored);

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(building.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    try {
        if (rc != SQLITE_OK) throw PrefsError("cannot create " + building.string() + ": " + Describe(db, rc));
        Exec(db, "PRAGMA journal_mode=WAL");
        Exec(db, "PRAGMA synchronous=FULL");
        Exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
    } catch (const Damaged& damaged) {
        sqlite3_close_v2(db);
        throw PrefsError("cannot create " + building.string() + ": " + damaged.problem);
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    // The last connection's close moves the log into the file and removes it.
    rc = sqlite3_close(db);
    if (rc != SQLITE_OK) throw PrefsError("cannot create " + building.string() + ": " + sqlite3_errstr(rc));
    int fd = ::open(building.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        int error = errno;
        if (fd >= 0) ::close(fd);
        throw PrefsError("cannot create " + building.string() + ": " + std::generic_category().message(error));
    }
    ::close(fd);
    std::filesystem::rename(building, file_);
    SyncDir(file_.parent_path());
}

bool PrefsStore::TryOpenAndLoad(std::string& problem) {
    const bool writing = !options_.readOnly;
    try {
        int flags = options_.readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        int rc = sqlite3_open_v2(file_.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        Check(db_, rc, "open " + file_.string(), writing);
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
        // Every commit is already durable in the log, so closing need not copy the log into the
        // file and wait for both to reach the disk: the log stays for the next start. Nor may a
        // store found damaged have its log copied into it on the way out: it is kept as found.
        Check(db_, sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), "no checkpoint on close",
              writing);

        {
            Statement check;
            Check(db_, sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check.stmt, nullptr), "integrity_check",
                  writing);
            int rc2 = sqlite3_step(check.stmt);
            Check(db_, rc2, "integrity_check", writing);
            std::string first = rc2 == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0)) : "";
            if (first != "ok") {
                if (!options_.readOnly) throw Damaged{"integrity check: " + first};
                integrityOk_ = false;
                Log::Warning("PREFS: " + file_.string() + " fails its integrity check: " + first);
            }
        }

        // Only after the check: switching the journal mode writes to the file.
        if (!options_.readOnly) {
            // WAL lets a reader (the save tool) look while the game writes. synchronous=FULL
            // syncs the log at every commit: with NORMAL a commit survives a process crash but
            // may be rolled back by a power cut, and a set must not report a value as kept
            // that the next start would not find. The cost is one fsync per set, well inside a
            // frame for the handful of keys a moment of play writes.
            Statement mode;
            Check(db_, sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode.stmt, nullptr), "journal_mode",
                  writing);
            Check(db_, sqlite3_step(mode.stmt), "journal_mode", writing);
            Exec(db_, "PRAGMA synchronous=FULL");
            // A commit that finds the log past a few dozen pages copies it into the file.
            Exec(db_, "PRAGMA wal_autocheckpoint=64");
        }

        if (!options_.readOnly)
            Exec(db_,
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                 " WITHOUT ROWID");

        cache_.clear();
        if (options_.readOnly) {
            Statement table;
            Check(db_,
                  sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1,
                                     &table.stmt, nullptr),
                  "schema", writing);
            rc = sqlite3_step(table.stmt);
            Check(db_, rc, "schema", writing);
            if (rc == SQLITE_DONE) return true;  // a database without preferences yet
        }
        Statement rows;
        rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &rows.stmt, nullptr);
        if (rc != SQLITE_OK) throw Damaged{"not a preference store: " + Describe(db_, rc)};
        while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(rows.stmt, 0)),
                            static_cast<std::size_t>(sqlite3_column_bytes(rows.stmt, 0)));
            switch (sqlite3_column_int(rows.stmt, 1)) {
                case static_cast<int>(PrefType::Int): {
                    auto v = sqlite3_column_int64(rows.stmt, 2);
                    cache_[key] = static_cast<std::int32_t>(v);
                    break;
                }
                case static_cast<int>(PrefType::Float):
                    cache_[key] = static_cast<float>(sqlite3_column_double(rows.stmt, 2));
                    break;
                case static_cast<int>(PrefType::String): {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.stmt, 2));
                    cache_[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(rows.stmt, 2)));
                    break;
                }
                default:
                    Log::Warning("PREFS: key " + key + " has an unknown type and is ignored");
            }
        }
        Check(db_, rc, "read prefs", writing);

        if (!options_.readOnly) {
            Check(db_,
                  sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
                                     &upsert_, nullptr),
                  "prepare", writing);
            Check(db_, sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr), "prepare",
                  writing);
        }
        return true;
    } catch (const Damaged& damaged) {
        problem = damaged.problem;
        return false;
    } catch (...) {
        Close();
        throw;
    }
}

void PrefsStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsStore::KeepDamagedFile() {
    std::filesystem::path base = file_;
    base += ".damaged-" + Timestamp();
    std::filesystem::path target = base;
    for (int n = 1; std::filesystem::exists(target); ++n) {
        target = base;
        target += "-" + std::to_string(n);
    }
    std::filesystem::rename(file_, target);
    // The log belongs to the damaged file: moved with it, it stays readable as part of the copy.
    std::error_code ignored;
    auto wal = std::filesystem::path(file_.string() + "-wal");
    if (std::filesystem::exists(wal)) std::filesystem::rename(wal, target.string() + "-wal", ignored);
    std::filesystem::remove(file_.string() + "-shm", ignored);
    SyncDir(file_.parent_path());
    keptDamagedCopy_ = target;
}

void PrefsStore::Write(std::string_view key, const PrefValue& value) {
    if (options_.readOnly || !upsert_) throw PrefsError("the preference store " + file_.string() + " is read-only");
    // A failed statement inside a transaction undoes only itself: committing the rest would
    // keep part of the group.
    bool wasAbandoned = groupAbandoned_;
    if (groupDepth_ > 0) groupAbandoned_ = true;
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    if (auto* i = std::get_if<std::int32_t>(&value)) sqlite3_bind_int(upsert_, 3, *i);
    else if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(upsert_, 3, *f);
    else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc != SQLITE_DONE) throw PrefsError("cannot store " + std::string(key) + ": " + Describe(db_, rc));
    if (groupDepth_ > 0) groupAbandoned_ = wasAbandoned;
    auto it = cache_.find(key);
    if (it != cache_.end()) it->second = value;
    else cache_.emplace(std::string(key), value);
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::string(defaultValue);
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) { Write(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Write(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

bool PrefsStore::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

std::optional<PrefType> PrefsStore::TypeOf(std::string_view key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return static_cast<PrefType>(it->second.index());
}

std::optional<PrefValue> PrefsStore::Find(std::string_view key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return it->second;
}

void PrefsStore::DeleteKey(std::string_view key) {
    if (options_.readOnly || !remove_) throw PrefsError("the preference store " + file_.string() + " is read-only");
    bool wasAbandoned = groupAbandoned_;
    if (groupDepth_ > 0) groupAbandoned_ = true;
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(remove_);
    sqlite3_reset(remove_);
    if (rc != SQLITE_DONE) throw PrefsError("cannot delete " + std::string(key) + ": " + Describe(db_, rc));
    if (groupDepth_ > 0) groupAbandoned_ = wasAbandoned;
    auto it = cache_.find(key);
    if (it != cache_.end()) cache_.erase(it);
}

void PrefsStore::DeleteAll() {
    if (options_.readOnly || !db_) throw PrefsError("the preference store " + file_.string() + " is read-only");
    int rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (groupDepth_ > 0) groupAbandoned_ = true;
        throw PrefsError("cannot delete all preferences: " + Describe(db_, rc));
    }
    cache_.clear();
}

std::vector<PrefEntry> PrefsStore::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(cache_.size());
    for (const auto& [key, value] : cache_) entries.push_back({key, value});
    return entries;
}

void PrefsStore::BeginGroup() {
    if (groupDepth_ == 0) {
        if (options_.readOnly || !db_) throw PrefsError("the preference store " + file_.string() + " is read-only");
        // IMMEDIATE takes the write lock now (waiting the busy time-out for it), so that no
        // set of the group can fail later for want of it.
        int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) throw PrefsError("cannot begin a group of preferences: " + Describe(db_, rc));
        cacheBeforeGroup_ = cache_;
        groupAbandoned_ = false;
    }
    ++groupDepth_;
}

void PrefsStore::CommitGroup() {
    assert(groupDepth_ > 0);
    if (groupDepth_ == 0) throw PrefsError("no group of preferences is open");
    if (--groupDepth_ > 0) return;
    if (groupAbandoned_) {
        RollBackGroup();
        throw PrefsError("a group of preferences for " + file_.string() +
                         " was abandoned part-way; nothing of it was stored");
    }
    int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string problem = Describe(db_, rc);
        RollBackGroup();
        throw PrefsError("cannot store a group of preferences in " + file_.string() + ": " + problem);
    }
    cacheBeforeGroup_.clear();
}

void PrefsStore::AbandonGroup() noexcept {
    if (groupDepth_ == 0) return;
    groupAbandoned_ = true;
    if (--groupDepth_ == 0) RollBackGroup();
}

void PrefsStore::RollBackGroup() noexcept {
    // A failed COMMIT may already have ended the transaction by itself.
    if (db_ && !sqlite3_get_autocommit(db_)) {
        int rc = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            Log::Error("PREFS: cannot roll back a group in " + file_.string() + ": " + Describe(db_, rc));
    }
    cache_ = std::move(cacheBeforeGroup_);
    cacheBeforeGroup_.clear();
    groupAbandoned_ = false;
}

void PrefsStore::ProbeWrite() {
    if (options_.readOnly || !db_) throw PrefsError("the store was opened read-only");
    // SQLite opens a file it may not write read-only without saying so.
    if (sqlite3_db_readonly(db_, "main") == 1)
        throw PrefsError("the store file or its folder cannot be written (opened read-only)");
    // The write lock, waited for as long as a set would wait, and given back unused: a commit
    // that wrote nothing new would still wait for the disk.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw PrefsError(WhyNotWritable(db_, rc));
    rc = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw PrefsError(WhyNotWritable(db_, rc));
    ProbeFolder();
}

// Room for a moment of play's commits, written beside the store and removed, never flushed:
// a full disk or quota refuses the writes themselves, and a folder the log could not be made
// in refuses the file.
void PrefsStore::ProbeFolder() const {
    std::filesystem::path scratch = file_;
    scratch += "-probe";
    int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw PrefsError(WhyNotWritten(errno));
    static const std::string page(4096, '\0');
    int error = 0;
    for (off_t at = 0; at < kProbeBytes && error == 0; at += static_cast<off_t>(page.size()))
        if (::pwrite(fd, page.data(), page.size(), at) != static_cast<ssize_t>(page.size())) error = errno ? errno : EIO;
    if (::close(fd) != 0 && error == 0) error = errno;
    ::unlink(scratch.c_str());
    if (error != 0) throw PrefsError(WhyNotWritten(error));
}

std::string PrefsStore::WhyNotWritten(int error) {
    std::string detail = std::generic_category().message(error);
    switch (error) {
        case ENOSPC:
        case EDQUOT: return "the disk is full (" + detail + ")";
        case EACCES:
        case EPERM:
        case EROFS: return "the store file or its folder cannot be written (" + detail + ")";
    }
    return "the disk refused the write (" + detail + ")";
}

}  // namespace engine
