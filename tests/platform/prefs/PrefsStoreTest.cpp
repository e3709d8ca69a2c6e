// The preference store: type rules, defaults, durability, caching, busy and read-only stores.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "../../support/TempDir.h"
#include "platform/prefs/DataDirLock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "RawDb.h"
#include "platform/prefs/PrefsStore.h"

using engine::PrefsStore;
using engine::PrefType;

namespace {

using prefstest::RawDb;

class PrefsStoreTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // The fixture opens no store itself, since the tests choose their own options and often close
    // and reopen the same file.
    std::filesystem::path file() const { return PrefsStore::FileIn(dir.path()); }
};

TEST_F(PrefsStoreTest, MissingKeysYieldTheCallersDefaultOrZeroEmpty) {
    PrefsStore store(file());
    EXPECT_EQ(store.GetInt("nothing"), 0);
    EXPECT_EQ(store.GetInt("nothing", 10), 10);
    EXPECT_EQ(store.GetFloat("nothing"), 0.0f);
    EXPECT_EQ(store.GetFloat("nothing", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("nothing"), "");
    EXPECT_EQ(store.GetString("nothing", "dflt"), "dflt");
    EXPECT_FALSE(store.HasKey("nothing"));
    // HasKey and TypeOf tell an absent key from a stored zero or empty text, which the getters
    // alone cannot do.
    EXPECT_FALSE(store.TypeOf("nothing").has_value());
}

// A key keeps the type it was written with: reading it as another type gives the default,
// and writing it with another type replaces value and type together.
TEST_F(PrefsStoreTest, KeyKeepsTheTypeItWasWrittenWith) {
    PrefsStore store(file());
    store.SetInt("k", 7);
    EXPECT_EQ(store.TypeOf("k"), PrefType::Int);
    // The defaults differ from what a conversion would give: 7 read as a float must yield -1 and
    // not 7, and read as text it must yield "d" and not "7".
    EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    EXPECT_EQ(store.GetInt("k", 0), 7);

    store.SetString("k", "seven");
    EXPECT_EQ(store.TypeOf("k"), PrefType::String);
    EXPECT_EQ(store.GetInt("k", 3), 3);
    EXPECT_EQ(store.GetString("k"), "seven");

    store.SetFloat("k", 0.1f);
    EXPECT_EQ(store.TypeOf("k"), PrefType::Float);
    EXPECT_EQ(store.GetFloat("k"), 0.1f);
}

// The name becomes the test's suffix and is kept apart from the key, so two cases can share the
// key "f"; each runs in its own directory.
struct RoundTripCase {
    std::string name;
    std::string key;
    engine::PrefValue value;
};

class PrefsRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Every value comes back exactly, with its type, after the store is closed and opened again.
TEST_P(PrefsRoundTrip, SurvivesReopening) {
    testsupport::TempDir dir;
    const auto& c = GetParam();
    {
        PrefsStore store(PrefsStore::FileIn(dir.path()));
        // The setter is chosen by the alternative the variant holds. Text is the remaining case,
        // and std::get throws if the value is anything else, so a new alternative would fail here
        // instead of being stored as text.
        if (auto* i = std::get_if<std::int32_t>(&c.value)) store.SetInt(c.key, *i);
        else if (auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
        else store.SetString(c.key, std::get<std::string>(c.value));
    }
    PrefsStore store(PrefsStore::FileIn(dir.path()));
    auto found = store.Find(c.key);
    ASSERT_TRUE(found.has_value());
    // Variants compare equal only if they hold the same alternative, so the next check covers the
    // type too; comparing the index first makes a changed type plain in the failure message.
    EXPECT_EQ(found->index(), c.value.index());
    EXPECT_EQ(*found, c.value);
}

// The cases sit at the edges of each type. The smallest int is written as a subtraction because
// 2147483648 does not fit an int before the minus is applied. Empty text must be found as a value
// and not taken for a missing key, and the text with a NUL is given its length of 3, without which
// it would end after "a".
INSTANTIATE_TEST_SUITE_P(
    Values, PrefsRoundTrip,
    ::testing::Values(RoundTripCase{"IntMax", "currentcoinValue", std::int32_t{2147483647}},
                      RoundTripCase{"IntMin", "m", std::int32_t{-2147483647 - 1}},
                      RoundTripCase{"FloatTenth", "exp", 0.1f},
                      RoundTripCase{"FloatMax", "f", 3.4028234663852886e38f},
                      RoundTripCase{"FloatTiny", "f", 1.4e-45f},
                      RoundTripCase{"EmptyText", "ugsUserGroup", std::string()},
                      RoundTripCase{"UnicodeKeyAndText", "ключ⭐", std::string("Привет 🎁")},
                      RoundTripCase{"TextWithNul", "n", std::string("a\0b", 3)},
                      RoundTripCase{"LongText", "long", std::string(100000, 'x')}),
    [](const auto& info) { return info.param.name; });

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllAreKeptToo) {
    {
        PrefsStore store(file());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.DeleteKey("a");
        // Deleting a key that was not stored must neither throw nor disturb the others.
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));
    }
    {
        PrefsStore store(file());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
        EXPECT_TRUE(store.Entries().empty());
    }
    // The third opening shows that DeleteAll reached the file and did not merely empty the memory
    // of the second store.
    PrefsStore store(file());
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(PrefsStoreTest, EntriesListEveryKeyInOrderWithItsType) {
    PrefsStore store(file());
    // The keys are written as b, c, a, so the order checked below cannot be the order of
    // insertion.
    store.SetString("b", "x");
    store.SetFloat("c", 2.5f);
    store.SetInt("a", 1);
    auto entries = store.Entries();
    // An assertion that ends the test, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].type(), PrefType::Int);
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[1].type(), PrefType::String);
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(entries[2].type(), PrefType::Float);
}

// A set is committed when it returns: another connection sees it while the store stays open.
TEST_F(PrefsStoreTest, SetIsCommittedBeforeItReturns) {
    PrefsStore store(file());
    store.SetInt("energy", 9);
    RawDb other(file());
    EXPECT_EQ(other.One("SELECT value FROM prefs WHERE key = 'energy'"), "9");
    // WAL mode is recorded in the database file, so a fresh connection reports it without having
    // set it.
    EXPECT_EQ(other.One("PRAGMA journal_mode"), "wal");
}

// Reads come from memory: a change made behind the store's back is not seen until it reopens.
TEST_F(PrefsStoreTest, ReadsAreServedFromMemoryAfterTheFirstLoad) {
    PrefsStore store(file());
    store.SetInt("k", 1);
    {
        RawDb other(file());
        // SQLITE_OK alone would also come back if no row matched; the 2 read by the reopened store
        // at the end proves that the row did change.
        ASSERT_EQ(other.Exec("UPDATE prefs SET value = 2 WHERE key = 'k'"), SQLITE_OK);
    }
    EXPECT_EQ(store.GetInt("k"), 1);
    PrefsStore again(file());
    EXPECT_EQ(again.GetInt("k"), 2);
}

// While another process holds the write lock past the busy time-out, a set fails loudly and the
// value in memory stays what the file holds.
TEST_F(PrefsStoreTest, SetThatCannotCommitThrowsAndKeepsTheOldValue) {
    PrefsStore store(file(), {.busyTimeoutMs = 50});
    store.SetInt("k", 1);
    RawDb other(file());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    // The set waits out its 50 ms and then throws. Memory must not run ahead of the file, so the
    // next read still gives 1.
    EXPECT_THROW(store.SetInt("k", 2), engine::PrefsError);
    EXPECT_EQ(store.GetInt("k"), 1);
    other.Exec("ROLLBACK");
    // The failed set must leave no transaction open, or this one could not go through once the
    // lock is free.
    store.SetInt("k", 3);
    EXPECT_EQ(store.GetInt("k"), 3);
}

TEST_F(PrefsStoreTest, ReadOnlyStoreCreatesNothingAndRefusesWrites) {
    {
        // With no file there, a read-only store opens as an empty one instead of failing.
        PrefsStore store(file(), {.readOnly = true});
        EXPECT_TRUE(store.Entries().empty());
        EXPECT_THROW(store.SetInt("k", 1), engine::PrefsError);
        EXPECT_THROW(store.DeleteKey("k"), engine::PrefsError);
    }
    // Checked after the store has closed, so a file made on closing would be noticed too.
    EXPECT_FALSE(std::filesystem::exists(file()));
    {
        PrefsStore writer(file());
        writer.SetString("k", "v");
    }
    PrefsStore store(file(), {.readOnly = true});
    EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(PrefsStoreTest, FacadeUsesTheNewestOpenStoreAndFallsBackWhenItCloses) {
    testsupport::TempDir otherDir;
    PrefsStore outer(file());
    engine::PlayerPrefs::SetInt("k", 1);
    {
        PrefsStore inner(PrefsStore::FileIn(otherDir.path()));
        // "k" was set through the facade while only the outer store was open, so the inner one,
        // now current, must not show it.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("k"));
        engine::PlayerPrefs::SetString("s", "inner");
    }
    // Compared by address, since two different stores could hold equal values.
    EXPECT_EQ(&PrefsStore::Current(), &outer);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("k"), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("s"));
    engine::PlayerPrefs::DeleteKey("k");
    EXPECT_FALSE(outer.HasKey("k"));
}

TEST_F(PrefsStoreTest, DataDirLockIsExclusiveUntilReleased) {
    auto first = engine::DataDirLock::TryLockExclusive(dir.path());
    ASSERT_TRUE(first.has_value());
    // A lock that is already held gives an empty optional, even when the holder is this same
    // process.
    EXPECT_FALSE(engine::DataDirLock::TryLockExclusive(dir.path()).has_value());
    // Destroying the lock object is what releases it.
    first.reset();
    EXPECT_TRUE(engine::DataDirLock::TryLockExclusive(dir.path()).has_value());
}

TEST_F(PrefsStoreTest, DataDirLockOnAMissingDirThrows) {
    // A missing directory is an error and must not look like a lock held by someone else, which is
    // reported by an empty result.
    EXPECT_THROW(engine::DataDirLock::TryLockExclusive(dir / "missing"), std::system_error);
}

}  // namespace
