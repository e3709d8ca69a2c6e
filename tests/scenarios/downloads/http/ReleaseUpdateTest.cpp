// The two releases of the downloadable levels served by nginx on a loopback port, built by the
// tool from content-remote/ with a key of the test's own, and one player's data dir across runs:
// the first release installed, then the second as an update (or damaged on the server, or served
// only while the player already waits for level 35).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "../../../support/NginxServer.h"
#include "../../../support/RunTool.h"
#include "../../../support/TempDir.h"
#include "platform/content/ContentPackage.h"

namespace {

namespace fs = std::filesystem;
const std::string kHere = CROSSROADS_SOURCE_DIR "/tests/scenarios/downloads/http/";

class ReleaseUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::NginxServer::Available()) GTEST_SKIP() << "nginx is missing: scripts/install-deps installs it";
        server_ = std::make_unique<testsupport::NginxServer>();
        auto keygen = testsupport::RunTool(CROSSROADS_TOOL, {"content", "keygen", (dir_ / "keys").string()});
        ASSERT_EQ(keygen.code, 0) << keygen.err;
        publicKey_ = keygen.out.substr(0, keygen.out.find('\n'));
        for (int version : {1, 2}) {
            auto built = testsupport::RunTool(CROSSROADS_TOOL, {"content", "build", CROSSROADS_SOURCE_DIR "/content-remote",
                                                                Release(version).string(), "--version", std::to_string(version),
                                                                "--min-build", "0", "--key", (dir_ / "keys" / "private.pem").string()});
            ASSERT_EQ(built.code, 0) << built.err;
        }
        testsupport::WriteFile(server_->root() / "probe.txt", "ok");
        fs::create_directories(data());
    }
    fs::path Release(int version) const { return dir_ / ("v" + std::to_string(version)); }
    fs::path data() const { return dir_ / "data"; }
    // What the server offers now: the content address is a link to one release's folder, switched
    // in one rename, so a manifest and its signature always come from the same release.
    void Serve(int version) {
        fs::path next = server_->root() / "pkg.next";
        fs::remove(next);
        fs::create_directory_symlink(Release(version), next);
        fs::rename(next, server_->root() / "pkg");
    }
    std::string ContentAddress() const { return server_->Address() + "pkg/"; }
    void PlaceAt(int level) {
        for (const char* key : {"currentLevel", "fakeCurrentLevel", "maxOpenedLevel"})
            ASSERT_EQ(Tool({"save", "--data-dir", data().string(), "set", key, std::to_string(level), "--type", "int"}).code, 0);
        ASSERT_EQ(Tool({"save", "--data-dir", data().string(), "set", "maxCompletedLevel", std::to_string(level - 1), "--type",
                        "int"}).code, 0);
    }
    testsupport::ToolResult Tool(std::vector<std::string> args) { return testsupport::RunTool(CROSSROADS_TOOL, std::move(args)); }
    // Plays `scenario` (its ${PATCH_SIZE} replaced) on the player's data dir; the run's exit status.
    int Play(const std::string& scenario, const std::string& patchSize = "") {
        std::string text = testsupport::ReadFile(kHere + scenario);
        if (auto at = text.find("${PATCH_SIZE}"); at != std::string::npos) text.replace(at, 13, patchSize);
        testsupport::WriteFile(dir_ / scenario, text);
        std::string command = std::string(CROSSROADS_GAME) + " --data-dir " + data().string() + " --scenario " +
                              (dir_ / scenario).string() + " --set contentAddress=" + ContentAddress() +
                              " --set probeAddress=" + server_->Address() + "probe.txt --set contentPublicKey=" + publicKey_ +
                              " > " + (dir_ / "run.log").string() + " 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string InstalledVersion() {
        auto status = Tool({"content", "status", "--data-dir", data().string()});
        return status.out.substr(0, status.out.find('\n'));
    }
    std::string Log() { return testsupport::ReadFile(dir_ / "run.log"); }
    std::string Access() { return testsupport::ReadFile(server_->root().parent_path() / "access.log"); }

    void InstallFirstRelease() {
        Serve(1);
        PlaceAt(28);
        ASSERT_EQ(Play("install_v1.scn"), 0) << Log();
        ASSERT_EQ(InstalledVersion(), "installed version: 1");
    }

    testsupport::TempDir dir_;
    std::unique_ptr<testsupport::NginxServer> server_;
    std::string publicKey_;
};

TEST_F(ReleaseUpdate, APlayerOnTheFirstReleaseIsOfferedTheSecondAndPlaysLevel35) {
    InstallFirstRelease();
    Serve(2);
    PlaceAt(35);
    auto archive = fs::file_size(Release(2) / "content.tar.gz");
    EXPECT_EQ(Play("update_to_v2.scn", engine::content::PackageLoader::HumanReadableSize(archive)), 0) << Log();
    EXPECT_EQ(InstalledVersion(), "installed version: 2");
}

TEST_F(ReleaseUpdate, AFailedUpdateLeavesTheFirstReleasePlayable) {
    InstallFirstRelease();
    // The archive the signed manifest names, with other bytes of the same size.
    std::string bytes = testsupport::ReadFile(Release(2) / "content.tar.gz");
    for (std::size_t i = bytes.size() / 2; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    testsupport::WriteFile(Release(2) / "content.tar.gz", bytes);
    Serve(2);
    PlaceAt(30);
    EXPECT_EQ(Play("failed_update_keeps_v1.scn"), 0) << Log();
    EXPECT_EQ(InstalledVersion(), "installed version: 1");
}

TEST_F(ReleaseUpdate, APlayerAt35WithOnlyTheFirstReleaseIsToldAndPlaysItOnceTheSecondIsServed) {
    InstallFirstRelease();
    PlaceAt(35);
    const auto askedBefore = Access().size();
    // The second release goes up once the game has had its answer from the first: its next
    // attempt of its own finds it.
    auto swap = std::async(std::launch::async, [&] {
        for (int i = 0; i < 600; ++i) {
            if (Access().find("GET /pkg/manifest.json", askedBefore) != std::string::npos) {
                Serve(2);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    });
    EXPECT_EQ(Play("level35_not_downloaded.scn"), 0) << Log();
    EXPECT_TRUE(swap.get()) << "the game never asked for the manifest";
    EXPECT_EQ(InstalledVersion(), "installed version: 2");
}

TEST_F(ReleaseUpdate, AFreshPlayerGetsTheLastReleaseAndPlaysLevels28To40) {
    Serve(2);
    EXPECT_EQ(Play("campaign_28_to_40.scn"), 0) << Log();
    EXPECT_EQ(InstalledVersion(), "installed version: 2");
}

// The whole campaign as a fresh player meets it: the built-in levels, then the downloaded ones,
// then level 1's content as level 41.
TEST_F(ReleaseUpdate, AFreshPlayerPlaysTheWholeCampaignToLevel41) {
    Serve(2);
    EXPECT_EQ(Play("campaign.scn"), 0) << Log();
    EXPECT_EQ(InstalledVersion(), "installed version: 2");
    EXPECT_NE(Access().find("GET /pkg/manifest.json"), std::string::npos) << Access();
}

}  // namespace
