// Groups of sets: one transaction that another reader sees whole or not at all, nested groups
// folding into the outermost, and an abandoned group leaving the disk and the memory as they were.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>

#include "../../support/TempDir.h"
#include "../../support/WalCommits.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsGroup.h"
#include "RawDb.h"
#include "platform/prefs/PrefsStore.h"

using engine::PrefsError;
using engine::PrefsGroup;
using engine::PrefsStore;

namespace {

// Another connection to the same file, as the save tool or a second program would read it.
class Reader {
public:
    explicit Reader(const std::filesystem::path& file) {
        // A read-only open creates no file, so the store has to make the database before this
        // reader is built.
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Reader() { sqlite3_close(db_); }
    // The stored text of the value, or "-" when the key is not stored.
    std::string Value(const std::string& key) const {
        // The statement is finalized on each call, so no read snapshot stays open between calls.
        // In WAL mode a statement left unfinished would keep showing the old state, and checks
        // made after a commit would read stale rows.
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string value = "-";
        // SQLite converts numbers to text here, so a stored integer 60 reads as "60". The text is
        // copied into the string because the column's pointer is no longer valid once the
        // statement is finalized.
        if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

class PrefsGroupTest : public ::testing::Test {
protected:
    // The order of these members matters: the path comes from the directory, the store creates the
    // file, and the reader then opens it. Destruction runs backwards, so both connections close
    // before the directory object goes.
    testsupport::TempDir dir;
    std::filesystem::path file = PrefsStore::FileIn(dir.path());
    PrefsStore store{file};
    Reader reader{file};
};

TEST_F(PrefsGroupTest, OtherReadersSeeNoneOfAGroupUntilItCommitsAndThenAllOfIt) {
    store.SetInt("coins", 10);
    {
        PrefsGroup group(store);
        store.SetInt("coins", 60);
        store.SetInt("level", 2);
        store.SetString("name", "x");
        EXPECT_EQ(store.GetInt("coins"), 60) << "the game reads its own pending sets";
        // The set of 10 was committed on its own before the group began, so the reader falls back
        // to it, while "level" has no committed row at all and reads as "-".
        EXPECT_EQ(reader.Value("coins"), "10");
        EXPECT_EQ(reader.Value("level"), "-");
        group.Commit();
    }
    EXPECT_EQ(reader.Value("coins"), "60");
    EXPECT_EQ(reader.Value("level"), "2");
    EXPECT_EQ(reader.Value("name"), "x");
    EXPECT_FALSE(store.inGroup());
}

TEST_F(PrefsGroupTest, AGroupIsOneCommitWhereSingleSetsAreOneEach) {
    // Taken as a baseline, because opening the store may have put commits of its own in the log.
    // The two single sets add 2, and the nested groups with their three sets add just 1 more,
    // hence 3 in the end.
    int before = testsupport::CommitsInLog(file);
    store.SetInt("a", 1);
    store.SetInt("b", 1);
    EXPECT_EQ(testsupport::CommitsInLog(file), before + 2);
    {
        PrefsGroup outer(store);
        store.SetInt("a", 2);
        {
            PrefsGroup inner(store);
            store.SetInt("b", 2);
            store.SetString("c", "2");
            inner.Commit();
        }
        outer.Commit();
    }
    EXPECT_EQ(testsupport::CommitsInLog(file), before + 3);
}

TEST_F(PrefsGroupTest, AnInnerGroupFoldsIntoTheOuterOne) {
    // The facade works on the newest open store, which here is the fixture's, so the reader on the
    // same file can check the result.
    auto outer = engine::PlayerPrefs::Group();
    {
        auto inner = engine::PlayerPrefs::Group();
        engine::PlayerPrefs::SetInt("currentcoinValue", 50);
        engine::PlayerPrefs::SetInt("maxcoinValue", 300000);
        inner.Commit();
    }
    EXPECT_EQ(reader.Value("currentcoinValue"), "-") << "the inner commit must wait for the outer one";
    engine::PlayerPrefs::SetInt("currentLevel", 2);
    outer.Commit();
    EXPECT_EQ(reader.Value("currentcoinValue"), "50");
    EXPECT_EQ(reader.Value("maxcoinValue"), "300000");
    EXPECT_EQ(reader.Value("currentLevel"), "2");
}

// Each way a group can end without being kept; afterwards the store must hold what it held before,
// in memory as on disk.
struct AbandonCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; each gets the
    // store to work on as its argument.
    void (*abandon)(PrefsStore& store);
};

const AbandonCase kAbandonCases[] = {
    {"exceptionThroughTheGroup",
     [](PrefsStore& store) {
         try {
             // The group lives inside the try block, so unwinding destroys it uncommitted before
             // the handler runs. A set, a new key and a deletion are all pending by then, and each
             // has to be undone.
             PrefsGroup group(store);
             store.SetInt("coins", 60);
             store.SetInt("fresh", 1);
             store.DeleteKey("old");
             throw std::runtime_error("a listener failed");
         } catch (const std::runtime_error&) {
         }
     }},
    {"innerGroupNeverCommitted",
     [](PrefsStore& store) {
         // The outer group outlives the failure of the inner one, and the exception is swallowed
         // between them. Losing the inner part dooms the whole: the outer commit has to throw, or
         // half of the changes would be kept.
         PrefsGroup outer(store);
         store.SetInt("coins", 60);
         try {
             PrefsGroup inner(store);
             store.SetInt("fresh", 1);
             throw std::runtime_error("caught between the groups");
         } catch (const std::runtime_error&) {
         }
         // This deletion comes after the inner group was lost but still within the outer one, so
         // "old" must come back as well.
         store.DeleteKey("old");
         EXPECT_THROW(outer.Commit(), PrefsError) << "the outer group must not pass for kept";
     }},
    {"deleteAllThenException",
     [](PrefsStore& store) {
         try {
             PrefsGroup group(store);
             // Clearing everything is the widest change to undo: both earlier keys must return
             // although the group did not name them.
             store.DeleteAll();
             store.SetInt("fresh", 1);
             throw std::runtime_error("failed after the reset");
         } catch (const std::runtime_error&) {
         }
     }},
};

// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class PrefsGroupAbandoned : public PrefsGroupTest, public ::testing::WithParamInterface<AbandonCase> {};

TEST_P(PrefsGroupAbandoned, LeavesMemoryAndDiskAsTheyWere) {
    // Both sets are committed singly, before any group, and form the state that every case must
    // return to. "fresh" is left out on purpose, so its absence later shows that an added key was
    // removed too.
    store.SetInt("coins", 10);
    store.SetString("old", "kept");
    GetParam().abandon(store);
    EXPECT_FALSE(store.inGroup());
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_EQ(store.GetString("old"), "kept");
    EXPECT_FALSE(store.HasKey("fresh"));
    EXPECT_EQ(reader.Value("coins"), "10");
    EXPECT_EQ(reader.Value("old"), "kept");
    EXPECT_EQ(reader.Value("fresh"), "-");
    // The store goes on working: the next set is committed on its own.
    store.SetInt("after", 3);
    EXPECT_EQ(reader.Value("after"), "3");
}

INSTANTIATE_TEST_SUITE_P(Ways, PrefsGroupAbandoned, ::testing::ValuesIn(kAbandonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsGroupTest, AGroupIsRefusedWhileAnotherProgramHoldsTheWriteLock) {
    // A second store on the same file, with a short wait so that the refusal comes after about 50
    // ms.
    PrefsStore quick(file, PrefsStore::Options{.busyTimeoutMs = 50});
    {
        prefstest::RawDb other(file);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would leave it free until the
        // first write.
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        // The constructor itself must throw, before any set is made. The braces matter: with
        // parentheses the statement would declare a variable named quick instead of building a
        // group on the store.
        EXPECT_THROW(PrefsGroup{quick}, PrefsError);
        EXPECT_FALSE(quick.inGroup());
        other.Exec("ROLLBACK");
    }
    PrefsGroup group(quick);
    quick.SetInt("coins", 5);
    group.Commit();
    EXPECT_EQ(reader.Value("coins"), "5");
}

TEST_F(PrefsGroupTest, AReadOnlyStoreRefusesAGroup) {
    // The file exists and holds a row by now, so the refusal below comes from the read-only mode
    // and not from a missing store.
    store.SetInt("coins", 1);
    PrefsStore looking(file, PrefsStore::Options{.readOnly = true});
    EXPECT_THROW(PrefsGroup{looking}, PrefsError);
}

}  // namespace
