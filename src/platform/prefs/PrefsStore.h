// The engine's key-value preference store: typed values under text keys, kept in an SQLite file
// in the data dir, served from memory after the first load and durable when a set returns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PrefType { Int = 0, Float = 1, String = 2 };

std::string_view PrefTypeName(PrefType type);

using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
    PrefType type() const { return static_cast<PrefType>(value.index()); }
};

// A store that cannot be read or written. Sets throw it rather than pretend they kept the value.
class PrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PrefsStore {
public:
    struct Options {
        // Read-only never creates, repairs or moves anything: for looking into a player's data
        // (or a kept damaged copy) while leaving it as it was found.
        bool readOnly = false;
        // How long a write waits for another process's transaction before it fails.
        int busyTimeoutMs = 5000;
    };

    static constexpr std::string_view FileName = "prefs.sqlite";
    static std::filesystem::path FileIn(const std::filesystem::path& dataDir);

    // Opens (creating when needed) the store file and makes it the current store. A file that is
    // not a database or fails its integrity check is kept beside the new one and the store
    // starts empty; read-only stores throw PrefsError instead, except for a failed integrity
    // check, where whatever rows can be read are served (integrityOk() tells).
    explicit PrefsStore(std::filesystem::path file, Options options);
    explicit PrefsStore(std::filesystem::path file) : PrefsStore(std::move(file), Options{}) {}
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    static PrefsStore& Current();
    static bool HasCurrent();

    // A key holding another type reads as the default, as a missing key does.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Each set replaces the key's value and type, and is committed before it returns, unless a
    // PrefsGroup is open: then it is kept with the group's other sets when the group commits.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    std::optional<PrefType> TypeOf(std::string_view key) const;
    std::optional<PrefValue> Find(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every key in key order.
    std::vector<PrefEntry> Entries() const;

    // Finds a store the game could read but not keep (a read-only file or folder, another
    // program's write transaction lasting longer than the busy time-out, a full disk) before
    // play rather than at the first win, without committing or waiting for the disk. Throws
    // PrefsError whose text says why.
    void ProbeWrite();

    bool inGroup() const { return groupDepth_ > 0; }

    const std::filesystem::path& file() const { return file_; }
    bool readOnly() const { return options_.readOnly; }
    bool integrityOk() const { return integrityOk_; }
    // Where the damaged file found at open was moved, if one was.
    const std::optional<std::filesystem::path>& keptDamagedCopy() const { return keptDamagedCopy_; }

private:
    friend class PrefsGroup;
    void BeginGroup();
    void CommitGroup();
    void AbandonGroup() noexcept;
    void RollBackGroup() noexcept;

    void Open();
    void CreateFresh();
    bool TryOpenAndLoad(std::string& problem);
    void Close();
    void KeepDamagedFile();
    void ProbeFolder() const;
    static std::string WhyNotWritten(int error);
    void Write(std::string_view key, const PrefValue& value);

    std::filesystem::path file_;
    Options options_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::map<std::string, PrefValue, std::less<>> cache_;
    bool integrityOk_ = true;
    std::optional<std::filesystem::path> keptDamagedCopy_;
    PrefsStore* previous_ = nullptr;
    int groupDepth_ = 0;
    bool groupAbandoned_ = false;  // a part ended without Commit or a set failed: keep nothing
    std::map<std::string, PrefValue, std::less<>> cacheBeforeGroup_;
};

}  // namespace engine
