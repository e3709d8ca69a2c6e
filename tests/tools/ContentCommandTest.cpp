/*
 * Runs the content commands of crossroads-tool as real processes and checks their exit codes,
 * their output and the files they leave. The fixture gives each test its own temporary folder with
 * a small source tree and a key pair made by keygen. Build() packs src into out with the private
 * key, and Verify() checks out against the public key, so a test has to build before it verifies.
 * Tests of refusals also check that existing files are unchanged or that no manifest appeared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "../support/RunTool.h"
#include "../support/TempDir.h"

namespace {

using testsupport::ExpectCleanRefusal;
using testsupport::ReadFile;
using testsupport::RunTool;
using testsupport::TempDir;
using testsupport::WriteFile;

class ContentCommand : public ::testing::Test {
protected:
    ContentCommand() {
        std::filesystem::create_directories(dir_ / "src" / "levels");
        WriteFile(dir_ / "src" / "levels" / "Level28.json", "{\"level\": 28}");
        // Lies in the source so that a build can show it leaves README files out.
        WriteFile(dir_ / "src" / "README.md", "not packed");
        auto keys = RunTool(CROSSROADS_TOOL, {"content", "keygen", (dir_ / "keys").string()});
        // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_EQ(keys.code, 0) << keys.err;
        // The public key is the first line keygen prints; the tests compare it without its line
        // break.
        publicHex_ = keys.out.substr(0, keys.out.find('\n'));
    }
    // Packs version 4 for builds from 2 up, and the status test looks for that 4 in its output.
    // Extra options go after the fixed ones.
    testsupport::ToolResult Build(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"content", "build", (dir_ / "src").string(), out().string(), "--version", "4",
                                         "--min-build", "2", "--key", (dir_ / "keys" / "private.pem").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunTool(CROSSROADS_TOOL, args);
    }
    testsupport::ToolResult Verify() {
        return RunTool(CROSSROADS_TOOL, {"content", "verify", out().string(), "--pubkey", (dir_ / "keys" / "public.pem").string()});
    }
    std::filesystem::path out() const { return dir_ / "out"; }

    TempDir dir_;
    std::string publicHex_;
};

TEST_F(ContentCommand, KeygenPrintsThePublicKeyAndNeverOverwritesOne) {
    // 64 hexadecimal digits are 32 bytes at two digits each.
    EXPECT_EQ(publicHex_.size(), 64u);
    EXPECT_EQ(publicHex_.find_first_not_of("0123456789abcdef"), std::string::npos) << publicHex_;
    std::string before = ReadFile(dir_ / "keys" / "private.pem");
    // The second keygen aims at the folder the fixture has already filled; the private key must
    // come through byte for byte.
    ExpectCleanRefusal(RunTool(CROSSROADS_TOOL, {"content", "keygen", (dir_ / "keys").string()}), "exists already");
    EXPECT_EQ(ReadFile(dir_ / "keys" / "private.pem"), before);
    // The mask singles out the read bit for others, so this checks that bit alone and says nothing
    // of the group's rights.
    EXPECT_EQ(std::filesystem::status(dir_ / "keys" / "private.pem").permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
}

// libarchive is loaded when a package is first built: one that cannot be loaded is named, and
// the build fails cleanly instead of the tool failing to start.
TEST_F(ContentCommand, BuildWithoutALoadableLibarchiveSaysWhich) {
    std::filesystem::create_directories(dir_ / "broken-libs");
    // A text file under the library's name: the loader searches LD_LIBRARY_PATH before the system
    // folders, finds this one and cannot load it.
    WriteFile(dir_ / "broken-libs" / "libarchive.so.13", "not a library");
    const char* was = std::getenv("LD_LIBRARY_PATH");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    std::optional<std::string> kept = was ? std::optional<std::string>(was) : std::nullopt;
    // RunTool hands this process's environment to the child, so setting the variable here is
    // enough to reach the tool.
    setenv("LD_LIBRARY_PATH", (dir_ / "broken-libs").c_str(), 1);
    auto built = Build();
    // Put back before the checks, so that later tests in the same process run the tool with the
    // usual search path.
    if (kept) setenv("LD_LIBRARY_PATH", kept->c_str(), 1);
    else unsetenv("LD_LIBRARY_PATH");
    ExpectCleanRefusal(built, "libarchive.so.13 cannot be loaded");
    EXPECT_FALSE(std::filesystem::exists(out() / "manifest.json"));
}

TEST_F(ContentCommand, BuildThenVerifyAcceptsThePackage) {
    auto built = Build({"--notes", "two new levels", "--settings-out", (dir_ / "settings.json").string()});
    ASSERT_EQ(built.code, 0) << built.err;
    auto checked = Verify();
    EXPECT_EQ(checked.code, 0) << checked.err;
    EXPECT_EQ(checked.out, "ok\n");
    std::string manifest = ReadFile(out() / "manifest.json");
    EXPECT_NE(manifest.find("\"levels/Level28.json\""), std::string::npos);
    EXPECT_NE(manifest.find("two new levels"), std::string::npos);
    EXPECT_EQ(manifest.find("README"), std::string::npos) << "README files stay out";
    std::string settings = ReadFile(dir_ / "settings.json");
    // The settings must carry the same key that keygen printed, and the address keeps
    // ${CONFIG_DIR} as literal text for a later reader to fill in.
    EXPECT_NE(settings.find(publicHex_), std::string::npos) << settings;
    EXPECT_NE(settings.find("file://${CONFIG_DIR}/"), std::string::npos) << settings;
}

// One changed byte anywhere in the package, and verify refuses it naming the file.
TEST_F(ContentCommand, VerifyRefusesAPackageWithOneChangedByte) {
    ASSERT_EQ(Build().code, 0);
    for (const char* file : {"manifest.json", "manifest.sig", "content.tar.gz"}) {
        std::string original = ReadFile(out() / file);
        // Tries the first byte, the middle one and the last but one; a file of 10 bytes is changed
        // at 0, 5 and 8. Each change starts from the original, so exactly one byte differs at a
        // time.
        for (std::size_t at : {std::size_t{0}, original.size() / 2, original.size() - 2}) {
            std::string changed = original;
            // Flipping one bit guarantees a different value whatever the byte was: 'a' (0x61)
            // becomes 'e' (0x65).
            changed[at] = static_cast<char>(changed[at] ^ 0x04);
            WriteFile(out() / file, changed);
            auto r = Verify();
            EXPECT_EQ(r.code, 1) << file << " byte " << at;
            EXPECT_EQ(testsupport::Lines(r.err), 1) << r.err;
            EXPECT_TRUE(r.out.empty());
        }
        // Restored before the next file's turn, so each refusal comes from that file's change
        // alone. The passing check proves the restored package is whole again.
        WriteFile(out() / file, original);
        EXPECT_EQ(Verify().code, 0) << file;
    }
}

TEST_F(ContentCommand, VerifyRefusesAnotherKey) {
    ASSERT_EQ(Build().code, 0);
    // A second, valid key pair: the package is intact and only the key does not match.
    ASSERT_EQ(RunTool(CROSSROADS_TOOL, {"content", "keygen", (dir_ / "other").string()}).code, 0);
    ExpectCleanRefusal(
        RunTool(CROSSROADS_TOOL, {"content", "verify", out().string(), "--pubkey", (dir_ / "other" / "public.pem").string()}),
        "signature");
}

TEST_F(ContentCommand, BuildRefusesALinkInTheSource) {
    // The link has the name of an ordinary level file, so being a link is all that sets it apart.
    std::filesystem::create_symlink("/etc/passwd", dir_ / "src" / "levels" / "Level29.json");
    ExpectCleanRefusal(Build(), "links are not packed");
}

TEST_F(ContentCommand, StatusShowsNothingInstalledThenTheStagedDownload) {
    TempDir data;
    auto r = RunTool(CROSSROADS_TOOL, {"content", "status", "--data-dir", data.path().string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("installed version: (none)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("staged download: (none)"), std::string::npos) << r.out;

    ASSERT_EQ(Build().code, 0);
    // Lays out an unfinished download by hand: the whole manifest, and the first 10 bytes of the
    // archive under the .part name. Those are the 4 and the 10 in the expected line.
    std::filesystem::create_directories(data / "content-store" / "staging");
    std::filesystem::copy_file(out() / "manifest.json", data / "content-store" / "staging" / "manifest.json");
    WriteFile(data / "content-store" / "staging" / "content.tar.gz.part", ReadFile(out() / "content.tar.gz").substr(0, 10));
    r = RunTool(CROSSROADS_TOOL, {"content", "status", "--data-dir", data.path().string()});
    EXPECT_NE(r.out.find("staged download: version 4, 10 of"), std::string::npos) << r.out;
}

}  // namespace
