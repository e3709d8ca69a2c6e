// Crash safety: a child writing the costume file in a loop is killed with SIGKILL at random
// moments; after every kill the file reads, and holds the last list written or the one in flight.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "../../support/TempDir.h"
#include "meta/costumes/CostumeFile.h"

namespace {

// Lists of different lengths, so that a torn file would be either short or mixed.
CostumeList ListFor(std::int32_t value) {
    CostumeList list;
    int count = 1 + value % 40;
    for (int i = 0; i < count; ++i) list.records.push_back(CostumeRecord{i % 10, "item" + std::to_string(value)});
    list.version = value;
    return list;
}

[[noreturn]] void Writer(const std::filesystem::path& file, int pipeOut, std::int32_t firstValue) {
    try {
        for (std::int32_t value = firstValue;; ++value) {
            CostumeFile::Write(file, ListFor(value));
            if (write(pipeOut, &value, sizeof value) != sizeof value) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

TEST(CostumeFileKill, TheFileReadsAsTheOldOrTheNewListAfterSigkill) {
    testsupport::TempDir dir;
    auto file = CostumeFile::FileIn(dir.path());
    CostumeFile::Write(file, ListFor(0));
    std::mt19937 random(2026);
    std::int32_t held = 0;
    constexpr int kRounds = 40;
    for (int round = 1; round <= kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::int32_t firstValue = round * 100000;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Writer(file, fds[1], firstValue);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 30000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with " << WEXITSTATUS(status);

        std::int32_t confirmed = held, value = 0;
        bool any = false;
        while (read(fds[0], &value, sizeof value) == sizeof value) confirmed = value, any = true;
        close(fds[0]);
        std::int32_t inFlight = any ? confirmed + 1 : firstValue;

        CostumeList list;
        ASSERT_NO_THROW(list = CostumeFile::Read(file)) << "round " << round;
        ASSERT_TRUE(list.version == confirmed || list.version == inFlight)
            << "round " << round << ": version " << *list.version << ", expected " << confirmed << " or " << inFlight;
        EXPECT_EQ(list.records, ListFor(*list.version).records) << "round " << round;
        held = *list.version;
    }
}

}  // namespace
