// What a headless start costs beyond its own work: the disk waits and the libraries it maps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "RunTool.h"
#include "TempDir.h"

namespace {

constexpr const char* kStrace = "/usr/bin/strace";

// A returning player's start that changes no value commits nothing and waits for no flush: not
// of the preference store, its log at close, nor the analytics journal.
TEST(HeadlessStart, AReturningPlayersStartWaitsForNoFlush) {
    if (::access(kStrace, X_OK) != 0) GTEST_SKIP() << "no strace";
    testsupport::TempDir data, capture;
    auto first = testsupport::RunTool(CROSSROADS_HEADLESS_GAME, {"--headless", "--frames", "1", "--data-dir", data.path().string()});
    ASSERT_EQ(first.code, 0) << first.err;
    auto trace = capture / "trace";
    auto again = testsupport::RunTool(kStrace, {"-f", "-e", "trace=fsync,fdatasync,sync_file_range", "-o", trace.string(),
                                                CROSSROADS_HEADLESS_GAME, "--headless", "--frames", "1", "--data-dir",
                                                data.path().string()});
    ASSERT_EQ(again.code, 0) << again.err;
    std::string calls = testsupport::ReadFile(trace);
    // The trace followed the game to its end: without that the next check would pass for anything.
    ASSERT_NE(calls.find("+++ exited with 0 +++"), std::string::npos) << calls;
    EXPECT_EQ(calls.find("sync"), std::string::npos) << calls;
}

}  // namespace
