// What a headless start costs beyond its own work: the disk waits and the libraries it maps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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
    // The leak checker of a sanitizer build cannot run under a tracer.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    std::string options = "ASAN_OPTIONS=" + std::string(sanitizer ? sanitizer : "") + (sanitizer ? ":" : "") + "detect_leaks=0";
    auto again = testsupport::RunTool(kStrace, {"-f", "-e", "trace=fsync,fdatasync,sync_file_range", "-E", options, "-o",
                                                trace.string(), CROSSROADS_HEADLESS_GAME, "--headless", "--frames", "1",
                                                "--data-dir", data.path().string()});
    ASSERT_EQ(again.code, 0) << again.err;
    std::string calls = testsupport::ReadFile(trace);
    // The trace followed the game to its end: without that the next check would pass for anything.
    ASSERT_NE(calls.find("+++ exited with 0 +++"), std::string::npos) << calls;
    EXPECT_EQ(calls.find("sync"), std::string::npos) << calls;
}

// The game host, the session recording it keeps and a scenario run with its restarts all need
// the build settings: the shipped files are read once and what was read passed on.
TEST(HeadlessStart, ReadsEachSettingsFileOnce) {
    if (::access(kStrace, X_OK) != 0) GTEST_SKIP() << "no strace";
    testsupport::TempDir data, capture;
    auto scenario = capture / "restart.scn";
    testsupport::WriteFile(scenario, "start\nframes 2\nrestart-app\nframes 2\n");
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    std::string options = "ASAN_OPTIONS=" + std::string(sanitizer ? sanitizer : "") + (sanitizer ? ":" : "") + "detect_leaks=0";
    // The build writes its own settings beside its binaries; a build without them reads none.
    std::filesystem::path built = std::filesystem::path(CROSSROADS_HEADLESS_GAME).parent_path().parent_path() /
                                  "content-package" / "settings.json";
    const struct {
        std::string file;
        std::size_t times;
    } files[] = {{"/build-settings.json\"", 1}, {"/content-package/settings.json\"", std::filesystem::exists(built) ? 1u : 0u}};
    const struct {
        const char* name;
        std::vector<std::string> args;
    } runs[] = {
        {"a start", {"--headless", "--frames", "1", "--data-dir", data.path().string()}},
        {"a scenario that restarts the game", {"--scenario", scenario.string()}},
    };
    for (const auto& run : runs) {
        auto trace = capture / "trace";
        std::vector<std::string> args = {"-f", "-e", "trace=open,openat", "-E", options, "-o", trace.string(),
                                          CROSSROADS_HEADLESS_GAME};
        args.insert(args.end(), run.args.begin(), run.args.end());
        auto result = testsupport::RunTool(kStrace, args);
        ASSERT_EQ(result.code, 0) << run.name << ": " << result.out << result.err;
        std::string calls = testsupport::ReadFile(trace);
        ASSERT_NE(calls.find("+++ exited with 0 +++"), std::string::npos) << calls;
        for (const auto& f : files) {
            std::size_t opened = 0;
            for (auto at = calls.find(f.file); at != std::string::npos; at = calls.find(f.file, at + 1)) ++opened;
            EXPECT_EQ(opened, f.times) << run.name << " opened " << f.file << " so often";
        }
    }
}

// The loader's own account of the files it maps (LD_DEBUG=files, on standard error).
std::string LoaderLog(std::vector<std::string> args) {
    setenv("LD_DEBUG", "files", 1);
    auto result = testsupport::RunTool(CROSSROADS_HEADLESS_GAME, std::move(args));
    unsetenv("LD_DEBUG");
    EXPECT_EQ(result.code, 0) << result.err;
    return result.err;
}

// libcurl and libarchive (with TLS, Kerberos, LDAP, XML behind them) come when first used.
TEST(HeadlessStart, MapsTheDownloadAndArchiveLibrariesOnlyWhenUsed) {
    testsupport::TempDir data;
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> unmapped;
    };
    const std::vector<Case> cases = {
        {"--version", {"--version"}, {"libcurl.so", "libarchive.so", "libssl.so", "libgssapi", "libldap", "libxml2"}},
        // The shipped settings' addresses are file://, read without libcurl.
        {"a start that unpacks nothing", {"--headless", "--frames", "1", "--data-dir", data.path().string()},
         {"libarchive.so", "libxml2", "libcurl.so", "libssl.so", "libgssapi", "libldap"}},
    };
    for (const auto& c : cases) {
        std::string log = LoaderLog(c.args);
        ASSERT_NE(log.find("libc.so"), std::string::npos) << c.name << ": no loader log";
        for (const auto& library : c.unmapped) EXPECT_EQ(log.find(library), std::string::npos) << c.name << " mapped " << library;
    }
}

}  // namespace
