// Crash safety: a child writing keys in a loop is killed with SIGKILL at random moments; after
// every kill the store opens, passes its integrity check and each key holds its old or new value.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>

#include "../../support/KilledWriter.h"
#include "../../support/TempDir.h"
#include "platform/prefs/PrefsStore.h"

using engine::PrefsStore;

namespace {

constexpr int kKeys = 6;

std::string Key(int k) { return "key" + std::to_string(k); }
// Long enough to span several pages, so that one set is a multi-page transaction.
std::string Text(int value) { return std::string(6000, static_cast<char>('a' + value % 26)) + std::to_string(value); }

struct Written {
    std::int32_t key;
    std::int32_t value;
};

[[noreturn]] void Writer(const std::filesystem::path& file, int pipeOut, int firstValue) {
    try {
        PrefsStore store(file);
        for (int value = firstValue;; ++value) {
            for (int k = 0; k < kKeys; ++k) {
                if (k % 2 == 0) store.SetInt(Key(k), value);
                else store.SetString(Key(k), Text(value));
                Written w{k, value};
                if (write(pipeOut, &w, sizeof w) != sizeof w) _exit(3);
            }
        }
    } catch (...) {
        _exit(2);
    }
}

std::int32_t ValueOf(const PrefsStore& store, int k) {
    if (k % 2 == 0) return store.GetInt(Key(k), -1);
    auto text = store.GetString(Key(k));
    if (text.empty()) return -1;
    auto number = std::stoi(text.substr(6000));
    EXPECT_EQ(text, Text(number)) << "torn text under " << Key(k);
    return number;
}

TEST(PrefsKill, EveryKeyHoldsItsOldOrNewValueAfterSigkill) {
    testsupport::TempDir dir;
    auto file = PrefsStore::FileIn(dir.path());
    std::mt19937 random(12345);
    std::map<int, std::int32_t> held;  // what each key held after the previous kill
    for (int k = 0; k < kKeys; ++k) held[k] = -1;

    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        int firstValue = round * 100000;
        auto pause = std::chrono::microseconds(std::uniform_int_distribution<int>(500, 40000)(random));
        auto run = testsupport::RunAndKill<Written>([&](int out) { Writer(file, out, firstValue); }, pause);
        ASSERT_TRUE(run.killed) << "the writer ended by itself with " << run.exitStatus;

        // Every confirmed set must be there; only the one in flight may be either old or new.
        std::map<int, std::int32_t> confirmed = held;
        Written last{-1, -1};
        for (const Written& w : run.reports) confirmed[w.key] = w.value, last = w;
        int inFlightKey = last.key < 0 ? 0 : (last.key + 1) % kKeys;
        std::int32_t inFlightValue = last.key < 0 ? firstValue : (last.key + 1 == kKeys ? last.value + 1 : last.value);

        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
            ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
            EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok");
            sqlite3_finalize(stmt);
            sqlite3_close(db);
        }
        PrefsStore store(file);
        ASSERT_FALSE(store.keptDamagedCopy().has_value()) << "round " << round;
        for (int k = 0; k < kKeys; ++k) {
            auto value = ValueOf(store, k);
            if (k == inFlightKey)
                EXPECT_TRUE(value == confirmed[k] || value == inFlightValue)
                    << "round " << round << " " << Key(k) << " = " << value << ", expected " << confirmed[k] << " or "
                    << inFlightValue;
            else
                EXPECT_EQ(value, confirmed[k]) << "round " << round << " " << Key(k);
            held[k] = value;
        }
    }
}

}  // namespace
