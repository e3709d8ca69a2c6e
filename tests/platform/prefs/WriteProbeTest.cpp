// The write probe at start finds a store the game could read but not keep, and a new store is
// made complete under another name before it takes the store's place.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "../../support/TempDir.h"
#include "RawDb.h"
#include "platform/prefs/PrefsStore.h"

using engine::PrefsError;
using engine::PrefsStore;

namespace {

constexpr uid_t kNobody = 65534;

// Runs `body` in a child process and returns its exit status (0 when body returned true). As root,
// for whom file modes do not stop writes, the child first becomes an unprivileged user.
int InUnprivilegedChild(const std::filesystem::path& dir, const std::function<bool()>& body) {
    bool root = geteuid() == 0;
    if (root) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
            if (chown(entry.path().c_str(), kNobody, kNobody) != 0) return 90;
        if (chown(dir.c_str(), kNobody, kNobody) != 0) return 90;
    }
    pid_t child = fork();
    if (child == 0) {
        if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(91);
        bool ok = false;
        try {
            ok = body();
        } catch (...) {
            _exit(92);
        }
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// True when the store at `file` cannot be opened for the game, or opens and fails the probe.
bool RefusedForWriting(const std::filesystem::path& file) {
    try {
        PrefsStore store(file);
        store.ProbeWrite();
        return false;
    } catch (const PrefsError&) {
        return true;
    }
}

void MakeStore(const std::filesystem::path& file) {
    PrefsStore store(file);
    store.SetInt("currentcoinValue", 250);
}

TEST(PrefsWriteProbe, AWritableStoreProbesCleanAndKeepsItsValues) {
    testsupport::TempDir dir;
    auto file = PrefsStore::FileIn(dir.path());
    MakeStore(file);
    {
        PrefsStore store(file);
        store.ProbeWrite();
        store.ProbeWrite();
        EXPECT_EQ(store.Entries().size(), 1u);
    }
    PrefsStore again(file);
    EXPECT_EQ(again.GetInt("currentcoinValue"), 250);
    EXPECT_EQ(again.Entries().size(), 1u);
}

struct ModeCase {
    const char* name;
    const char* target;  // "file" or "dir"
    mode_t mode;
};

class PrefsWriteProbeModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(PrefsWriteProbeModes, AStoreThatCannotBeWrittenIsRefused) {
    testsupport::TempDir dir;
    auto file = PrefsStore::FileIn(dir.path());
    MakeStore(file);
    auto target = std::string(GetParam().target) == "file" ? file : dir.path();
    int status = InUnprivilegedChild(dir.path(), [&] {
        if (chmod(target.c_str(), GetParam().mode) != 0) return false;
        bool refused = RefusedForWriting(file);
        chmod(target.c_str(), 0755);
        return refused;
    });
    EXPECT_EQ(status, 0) << "the store was taken for writable (90s: the child could not drop to an unprivileged user)";
}

INSTANTIATE_TEST_SUITE_P(Modes, PrefsWriteProbeModes,
                         ::testing::Values(ModeCase{"readOnlyFile", "file", 0444},
                                           ModeCase{"readOnlyFolder", "dir", 0555}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsWriteProbe, AnotherProgramsLongWriteTransactionIsRefusedAfterTheBusyTime) {
    testsupport::TempDir dir;
    auto file = PrefsStore::FileIn(dir.path());
    MakeStore(file);
    prefstest::RawDb other(file);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    PrefsStore store(file, PrefsStore::Options{.busyTimeoutMs = 100});
    try {
        store.ProbeWrite();
        ADD_FAILURE() << "the probe passed while another program held the write lock";
    } catch (const PrefsError& e) {
        EXPECT_NE(std::string(e.what()).find("busy"), std::string::npos) << e.what();
    }
    other.Exec("ROLLBACK");
}

TEST(PrefsWriteProbe, AStoreBusyForAMomentIsWaitedFor) {
    testsupport::TempDir dir;
    auto file = PrefsStore::FileIn(dir.path());
    MakeStore(file);
    prefstest::RawDb other(file);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.Exec("COMMIT");
    });
    PrefsStore store(file, PrefsStore::Options{.busyTimeoutMs = 10000});
    EXPECT_NO_THROW(store.ProbeWrite());
    release.join();
}

// A store on a disk with no room left is refused before play, though taking the write lock and
// reading write nothing. The disk is a small tmpfs in a mount namespace of a child process.
TEST(PrefsWriteProbe, AStoreOnAFullDiskIsRefused) {
    testsupport::TempDir dir;
    pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=1m") != 0)
            _exit(77);
        auto file = PrefsStore::FileIn(dir.path());
        try {
            PrefsStore store(file);
            store.SetInt("currentcoinValue", 250);
            store.ProbeWrite();  // room yet
            std::ofstream filler(dir.path() / "filler", std::ios::binary);
            std::string block(4096, 'f');
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
            }
            try {
                store.ProbeWrite();
                _exit(1);
            } catch (const PrefsError& e) {
                _exit(std::string(e.what()).find("the disk is full") != std::string::npos ? 0 : 2);
            }
        } catch (...) {
            _exit(3);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace for a small disk here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the full disk passed the probe; 2: refused for another reason; 3: failed early";
}

TEST(PrefsFreshStore, WhatAKilledFirstStartLeftIsReplacedByAWholeStore) {
    testsupport::TempDir dir;
    auto file = PrefsStore::FileIn(dir.path());
    // A half-made store under the building name, with the hot journal of its switch to WAL.
    testsupport::WriteFile(file.string() + ".new", std::string(100, 'x'));
    testsupport::WriteFile(file.string() + ".new-journal", std::string(512, 'y'));
    {
        PrefsStore store(file);
        EXPECT_FALSE(store.keptDamagedCopy());
        store.SetInt("currentLevel", 2);
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new-journal"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-journal"));
    PrefsStore looking(file, PrefsStore::Options{.readOnly = true});
    EXPECT_EQ(looking.GetInt("currentLevel"), 2);
}

}  // namespace
