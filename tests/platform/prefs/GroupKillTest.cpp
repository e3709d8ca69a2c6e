// Crash safety of groups: a child committing groups of keys that all hold one number is killed
// with SIGKILL at random moments; after every kill all keys hold the same number, the last
// confirmed group's or the one in flight.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "../../support/KilledWriter.h"
#include "../../support/TempDir.h"
#include "platform/prefs/PrefsGroup.h"
#include "platform/prefs/PrefsStore.h"

using engine::PrefsStore;

namespace {

constexpr int kKeys = 5;

std::string Key(int k) { return "group" + std::to_string(k); }
// Text keys long enough that a group spans many pages of the log.
std::string Text(int value) { return std::string(5000, static_cast<char>('a' + value % 26)) + std::to_string(value); }

[[noreturn]] void Writer(const std::filesystem::path& file, int pipeOut, int firstValue) {
    try {
        PrefsStore store(file);
        for (int value = firstValue;; ++value) {
            engine::PrefsGroup group(store);
            for (int k = 0; k < kKeys; ++k) {
                if (k % 2 == 0) store.SetInt(Key(k), value);
                else store.SetString(Key(k), Text(value));
            }
            group.Commit();
            if (write(pipeOut, &value, sizeof value) != sizeof value) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

int ValueOf(const PrefsStore& store, int k) {
    if (k % 2 == 0) return store.GetInt(Key(k), -1);
    auto text = store.GetString(Key(k));
    if (text.size() <= 5000) return -1;
    return std::stoi(text.substr(5000));
}

TEST(PrefsGroupKill, AKilledWriterLeavesAllOfAGroupOrNoneOfIt) {
    testsupport::TempDir dir;
    auto file = PrefsStore::FileIn(dir.path());
    std::mt19937 random(777);
    int held = -1;
    for (int round = 0; round < 30; ++round) {
        int firstValue = round * 100000;
        auto pause = std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(random));
        auto run = testsupport::RunAndKill<int>([&](int out) { Writer(file, out, firstValue); }, pause);
        ASSERT_TRUE(run.killed) << "the writer ended by itself with " << run.exitStatus;
        int confirmed = run.reports.empty() ? held : run.reports.back();
        int inFlight = confirmed < firstValue ? firstValue : confirmed + 1;

        PrefsStore store(file);
        ASSERT_FALSE(store.keptDamagedCopy().has_value()) << "round " << round;
        int first = ValueOf(store, 0);
        for (int k = 1; k < kKeys; ++k) EXPECT_EQ(ValueOf(store, k), first) << "round " << round << ": a torn group";
        EXPECT_TRUE(first == confirmed || first == inFlight)
            << "round " << round << ": " << first << ", expected " << confirmed << " or " << inFlight;
        held = first;
    }
}

}  // namespace
