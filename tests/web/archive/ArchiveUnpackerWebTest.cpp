// The web build's archive reader keeps the desktop's rules: only the regular files the manifest
// lists, with their sizes and SHA-256, under plain relative names, and never more inflated bytes
// than those files can take. The archives are written by make-archives.py beside the build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/content/ArchiveUnpacker.h"
#include "platform/content/PackageFormatError.h"
#include "platform/content/Sha256.h"

namespace {

namespace fs = std::filesystem;
using namespace engine::content;

// Reads in binary so the bytes compare exactly. A file that cannot be opened gives an empty text,
// which makes the comparison fail instead of throwing.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The name is also used in the case's temporary folder, so two cases must not share one.
struct WebArchiveCase {
    std::string name;
    std::string file;
    std::string mention;  // empty: accepted
};

class WebArchiveReading : public ::testing::TestWithParam<WebArchiveCase> {
protected:
    // The target is a folder inside the case's own folder, so an entry that climbs one level with
    // ".." lands beside it, where the test can look and TearDown will remove it. Clearing first
    // gets rid of anything an interrupted run left behind.
    void SetUp() override {
        manifest.version = 1;
        // Each entry is path, size in bytes and SHA-256: "aaa" is 3 bytes and "bb" is 2. The
        // archives have to match these values, or the accepted cases fail.
        manifest.files = {{"levels/a.json", 3, Sha256::OfBytes("aaa")}, {"b.json", 2, Sha256::OfBytes("bb")}};
        into = fs::temp_directory_path() / ("web-archive-" + GetParam().name) / "into";
        fs::remove_all(into.parent_path());
        fs::create_directories(into);
    }
    void TearDown() override { fs::remove_all(into.parent_path()); }

    Manifest manifest;
    fs::path into;
};

TEST_P(WebArchiveReading, AcceptsOnlyListedPlainFiles) {
    const WebArchiveCase& c = GetParam();
    ArchiveUnpacker unpacker(manifest);
    fs::path archive = fs::path(CROSSROADS_WEB_ARCHIVES) / c.file;
    // A missing archive stops the test here, with its path, so it is not mistaken for a refusal by
    // the unpacker.
    ASSERT_TRUE(fs::exists(archive)) << archive;
    if (c.mention.empty()) {
        unpacker.Unpack(archive, into);
        EXPECT_TRUE(unpacker.Complete());
        EXPECT_EQ(Slurp(into / "levels/a.json"), "aaa");
        EXPECT_EQ(Slurp(into / "b.json"), "bb");
        return;
    }
    try {
        unpacker.Unpack(archive, into);
        // FAIL returns from the test at once, so the checks after the try block run only when the
        // archive was refused. An exception of another type is not caught here and fails the test
        // too.
        FAIL() << "accepted";
    } catch (const PackageFormatError& e) {
        EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
    }
    // Looks beside the target folder for files a climbing name could have written. b.json is a
    // listed name, but it belongs inside the target, so finding it in the parent would mean that
    // an entry had escaped.
    EXPECT_FALSE(fs::exists(into.parent_path() / "evil"));
    EXPECT_FALSE(fs::exists(into.parent_path() / "b.json"));
    EXPECT_FALSE(unpacker.Complete());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebArchiveReading,
    ::testing::Values(WebArchiveCase{"tarGz", "tarGz.tar.gz", ""}, WebArchiveCase{"plainTar", "plainTar.tar", ""},
                      WebArchiveCase{"dotDot", "dotDot.tar.gz", "not a plain relative path"},
                      WebArchiveCase{"dotDotListed", "dotDotListed.tar.gz", "not a plain relative path"},
                      WebArchiveCase{"dotDotInsideListed", "dotDotInsideListed.tar.gz", "not a plain relative path"},
                      WebArchiveCase{"absolute", "absolute.tar.gz", "not a plain relative path"},
                      WebArchiveCase{"absoluteListed", "absoluteListed.tar.gz", "not a plain relative path"},
                      WebArchiveCase{"symlink", "symlink.tar.gz", "is a link"},
                      WebArchiveCase{"hardlink", "hardlink.tar.gz", "is a link"},
                      WebArchiveCase{"device", "device.tar.gz", "neither a file nor a folder"},
                      WebArchiveCase{"fifo", "fifo.tar.gz", "neither a file nor a folder"},
                      WebArchiveCase{"unlisted", "unlisted.tar.gz", "not in the manifest"},
                      WebArchiveCase{"wrongSize", "wrongSize.tar.gz", "wrong size"},
                      WebArchiveCase{"wrongBytes", "wrongBytes.tar.gz", "SHA-256"},
                      WebArchiveCase{"twice", "twice.tar.gz", "appears twice"},
                      WebArchiveCase{"bomb", "bomb.tar.gz", "inflates to more than"}),
    [](const auto& info) { return info.param.name; });

// Uses UnpackBytes, which takes the archive from memory, so broken inputs can be made by cutting
// good ones and need no files of their own.
TEST(WebArchiveReadingBytes, RefusesWhatIsNotATar) {
    Manifest one;
    one.files = {{"b.json", 2, Sha256::OfBytes("bb")}};
    std::string tar = Slurp(fs::path(CROSSROADS_WEB_ARCHIVES) / "plainTar.tar");
    std::string gz = Slurp(fs::path(CROSSROADS_WEB_ARCHIVES) / "tarGz.tar.gz");
    struct Broken {
        const char* name;
        std::string bytes;
    };
    // Tar data comes in 512-byte blocks. The noise is exactly two blocks with no valid header, and
    // 700 bytes end 188 bytes into the second block. The gzip stream is cut at half its length, so
    // its end is missing.
    for (const Broken& b : {Broken{"noise", std::string(1024, 'q')}, Broken{"cutTar", tar.substr(0, 700)},
                            Broken{"cutGzip", gz.substr(0, gz.size() / 2)}, Broken{"empty", ""}}) {
        // A new unpacker for each input, so Complete() reflects that input alone.
        ArchiveUnpacker unpacker(one);
        EXPECT_THROW(unpacker.UnpackBytes(b.bytes, "x", {}), PackageFormatError) << b.name;
        EXPECT_FALSE(unpacker.Complete()) << b.name;
    }
}

}  // namespace
