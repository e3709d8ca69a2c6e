// The game at level 28 against a real HTTP server: nginx on a loopback port serves a package the
// tool built from content-remote/ with a key of the test's own; the content and probe addresses
// both point at it. The scenario starts offline, waits behind the no-internet window, and plays
// level 28 once the connection is back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../../../support/NginxServer.h"
#include "../../../support/RunTool.h"
#include "../../../support/TempDir.h"

namespace {

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

TEST(DownloadOverHttp, APlayerAt28PlaysTheLevelServedByNginx) {
    if (!testsupport::NginxServer::Available()) GTEST_SKIP() << "nginx is missing: scripts/install-deps installs it";
    testsupport::TempDir keys;
    testsupport::NginxServer server;
    auto keygen = testsupport::RunTool(CROSSROADS_TOOL, {"content", "keygen", keys.path().string()});
    ASSERT_EQ(keygen.code, 0) << keygen.err;
    std::string publicKey = Trimmed(keygen.out);
    auto build = testsupport::RunTool(CROSSROADS_TOOL, {"content", "build", CROSSROADS_SOURCE_DIR "/content-remote",
                                                        server.root().string(), "--version", "1", "--min-build", "0",
                                                        "--key", (keys / "private.pem").string()});
    ASSERT_EQ(build.code, 0) << build.err;
    // A page of the same server answers the probe.
    testsupport::WriteFile(server.root() / "probe.txt", "ok");

    std::string command = std::string("sh ") + CROSSROADS_SOURCE_DIR "/tests/scenarios/downloads/play-at-level.sh " +
                          CROSSROADS_GAME + " " + CROSSROADS_TOOL + " " + CROSSROADS_SOURCE_DIR "/content 28 --scenario " +
                          CROSSROADS_SOURCE_DIR "/tests/scenarios/downloads/offline_at_28.scn" +
                          " --set contentAddress=" + server.Address() + " --set probeAddress=" + server.Address() +
                          "probe.txt --set contentPublicKey=" + publicKey + " > " + (keys / "run.log").string() +
                          " 2>&1";
    int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << testsupport::ReadFile(keys / "run.log");
    // The level came over HTTP: nginx served the manifest and the archive.
    std::string access = testsupport::ReadFile(server.root().parent_path() / "access.log");
    EXPECT_NE(access.find("GET /manifest.json"), std::string::npos) << access;
    EXPECT_NE(access.find("GET /probe.txt"), std::string::npos) << access;
}

}  // namespace
