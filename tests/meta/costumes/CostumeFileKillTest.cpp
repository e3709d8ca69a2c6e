// Crash safety: a child writing the costume file in a loop is killed with SIGKILL at random
// moments; after every kill the file reads, and holds the last list written or the one in flight.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "../../support/KilledWriter.h"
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
        std::int32_t firstValue = round * 100000;
        auto pause = std::chrono::microseconds(std::uniform_int_distribution<int>(200, 30000)(random));
        auto run = testsupport::RunAndKill<std::int32_t>([&](int out) { Writer(file, out, firstValue); }, pause);
        ASSERT_TRUE(run.killed) << "the writer ended by itself with " << run.exitStatus;
        std::int32_t confirmed = run.reports.empty() ? held : run.reports.back();
        bool any = !run.reports.empty();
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
