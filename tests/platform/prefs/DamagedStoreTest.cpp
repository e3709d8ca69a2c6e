// A damaged store file never stops the game: it is kept aside, one error is logged and the store
// starts empty; the kept copy stays readable for the save tool.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "../../support/TempDir.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

using engine::PrefsStore;

namespace {

// Counts Error-level log lines for as long as it lives and keeps the text of the newest one, so
// the total runs on across several store opens.
struct ErrorCounter {
    int errors = 0;
    std::string last;
    int token;
    ErrorCounter() {
        // The sink holds a pointer to this object, so the object must stay where it was built
        // until the destructor removes the sink by its token.
        token = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) ++errors, last = line;
        });
    }
    ~ErrorCounter() { engine::Log::RemoveSink(token); }
};

// The directory is walked in no fixed order, so callers rely on the number of copies, or index the
// result once they know there is exactly one.
std::vector<std::filesystem::path> KeptCopies(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        auto name = entry.path().filename().string();
        // rfind from position 0 can match only at the start, which makes it a prefix test.
        // SQLite's -wal and -shm side files share that prefix and would otherwise count as extra
        // copies.
        if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            copies.push_back(entry.path());
    }
    return copies;
}

// A real store whose secondary index page is wiped: the rows still read, the integrity check fails.
void WriteStoreWithBrokenIndex(const std::filesystem::path& file) {
    {
        PrefsStore store(file);
        for (int i = 0; i < 50; ++i) store.SetInt("key" + std::to_string(i), i);
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // The wipe below edits the main file directly, so the checkpoint and the switch out of WAL
    // mode first bring every page into it.
    sqlite3_exec(db, "CREATE INDEX prefs_by_value ON prefs(value); PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'prefs_by_value'", -1, &stmt, nullptr);
    sqlite3_step(stmt);
    // SQLite numbers pages from 1: with the 4096-byte pages used below, root page 3 would start at
    // byte 8192.
    int page = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    auto bytes = testsupport::ReadFile(file);
    // Keep a valid leaf-index page header but drop every cell the index had.
    std::size_t at = static_cast<std::size_t>(page - 1) * 4096;
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_LT(at + 8, bytes.size());
    bytes[at] = 0x0a;
    // Bytes 3 and 4 hold the cell count, so the index now claims no entries while the table still
    // has 50 rows.
    bytes[at + 3] = 0;
    bytes[at + 4] = 0;
    testsupport::WriteFile(file, bytes);
}

struct DamageCase {
    std::string name;
    // Must leave a file at the given path, because the test reads it straight afterwards.
    std::function<void(const std::filesystem::path&)> damage;
    bool keptCopyReadable;  // the read-only store can still show rows of the kept copy
};

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStore, IsKeptAsideLoggedOnceAndReplacedByAnEmptyStore) {
    testsupport::TempDir dir;
    auto file = PrefsStore::FileIn(dir.path());
    GetParam().damage(file);
    // Taken before the store opens, since opening moves the file; both later comparisons need
    // these bytes.
    std::string damagedBytes = testsupport::ReadFile(file);

    // Starts after the damage is done, so nothing logged while preparing the file is counted.
    ErrorCounter log;
    {
        PrefsStore store(file);
        EXPECT_TRUE(store.Entries().empty());
        ASSERT_TRUE(store.keptDamagedCopy().has_value());
        store.SetInt("fresh", 1);
    }
    EXPECT_EQ(log.errors, 1);
    EXPECT_NE(log.last.find("damaged"), std::string::npos) << log.last;

    auto copies = KeptCopies(dir.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(testsupport::ReadFile(copies[0]) == damagedBytes) << "the kept copy differs from the damaged file";

    // The new store is sound and stays: opening again neither logs nor moves anything.
    {
        PrefsStore store(file);
        EXPECT_EQ(store.GetInt("fresh"), 1);
        EXPECT_FALSE(store.keptDamagedCopy().has_value());
    }
    // The counter was not reset, so 1 still means the first open's error alone.
    EXPECT_EQ(log.errors, 1);
    EXPECT_EQ(KeptCopies(dir.path()).size(), 1u);

    if (GetParam().keptCopyReadable) {
        PrefsStore kept(copies[0], {.readOnly = true});
        EXPECT_FALSE(kept.integrityOk());
        // The default of -1 tells a lost row from the 7 stored under key7.
        EXPECT_EQ(kept.GetInt("key7", -1), 7);
    } else {
        EXPECT_THROW(PrefsStore(copies[0], {.readOnly = true}), engine::PrefsError);
    }
    // Reading the copy left it as it was.
    EXPECT_TRUE(testsupport::ReadFile(copies[0]) == damagedBytes) << "the kept copy differs from the damaged file";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStore,
    ::testing::Values(
        DamageCase{"GarbageText", [](const auto& f) { testsupport::WriteFile(f, std::string(5000, 'g')); }, false},
        DamageCase{"TruncatedHeader",
                   [](const auto& f) {
                       { PrefsStore s(f); s.SetInt("a", 1); }
                       // 50 bytes is half of SQLite's 100-byte database header.
                       testsupport::WriteFile(f, testsupport::ReadFile(f).substr(0, 50));
                   },
                   false},
        DamageCase{"BrokenIndex", WriteStoreWithBrokenIndex, true}),
    [](const auto& info) { return info.param.name; });

TEST(DamagedStoreNames, SecondDamageInTheSameSecondGetsItsOwnName) {
    testsupport::TempDir dir;
    auto file = PrefsStore::FileIn(dir.path());
    ErrorCounter log;
    // The second round overwrites the sound store made by the first. If both copies took one name,
    // only one would be left to count.
    for (int i = 0; i < 2; ++i) {
        testsupport::WriteFile(file, "not a database, attempt " + std::to_string(i) + std::string(200, '!'));
        PrefsStore store(file);
    }
    EXPECT_EQ(KeptCopies(dir.path()).size(), 2u);
    EXPECT_EQ(log.errors, 2);
}

TEST(DamagedStoreNames, ReadOnlyOpenOfADamagedStoreMovesNothing) {
    testsupport::TempDir dir;
    auto file = PrefsStore::FileIn(dir.path());
    testsupport::WriteFile(file, std::string(3000, 'z'));
    // A read-only open reports the damage by throwing, and the file keeps its name.
    EXPECT_THROW(PrefsStore(file, {.readOnly = true}), engine::PrefsError);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(KeptCopies(dir.path()).empty());
}

}  // namespace
