// The package over a real HTTP server: nginx on loopback serving a package the tool's builder made.
#include <gtest/gtest.h>

#include "../../support/NginxServer.h"
#include "PackageFixture.h"

namespace contenttest {
namespace {

class NginxPackage : public PackageFixture {};

TEST_F(NginxPackage, InstallsFromNginxAndResumesAStagedPart) {
    // Skips instead of failing, so the suite still passes on a machine without nginx.
    if (!testsupport::NginxServer::Available()) GTEST_SKIP() << "nginx is not installed (scripts/install-deps)";
    testsupport::NginxServer nginx;
    std::map<std::string, std::string> files = {{"levels/Level28.json", std::string(20000, 'n')}, {"levels/Level29.json", "29"}};
    Package p = Make(3, files);
    testsupport::WriteFile(nginx.root() / "manifest.json", p.manifest);
    testsupport::WriteFile(nginx.root() / "manifest.sig", p.signature);
    for (const auto& [name, bytes] : p.archives) testsupport::WriteFile(nginx.root() / name, bytes);

    // The fixture's http_ and Config() use the fault server's address, so this test builds its own
    // Http and client. The data dir and key pair are still the fixture's, which is why Live()
    // works below.
    engine::net::Http http({nginx.Address()});
    PackageConfig config = Config();
    config.address = nginx.Address();
    PackageClient client(config, http);

    // Half of the archive is there from a run that was cut.
    const auto& archive = p.parsed.archives[0];
    // Staged with the manifest and signature that nginx serves, so the half archive belongs to the
    // package about to be offered.
    client.store().PrepareStaging(p.manifest, p.signature);
    testsupport::WriteFile(client.store().StagedArchive(archive), p.archives.at(archive.path).substr(0, archive.size / 2));

    std::optional<UpdateInfo> info;
    bool asked = false;
    client.RequestUpdateInfo([&](std::optional<UpdateInfo> i, const std::string&) {
        info = i;
        asked = true;
    });
    ASSERT_TRUE(testsupport::PumpUntil(http, [&] { return asked; }));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->status, UpdateStatus::Update);
    // Written as a difference because the size may be odd: of 301 bytes 150 are staged and 151
    // remain, not 150.
    EXPECT_EQ(info->patchSize, archive.size - archive.size / 2);

    bool done = false;
    std::optional<PackageError> error;
    client.Update([&](const PackageError* e) {
        if (e) error = *e;
        done = true;
    });
    // The callback writes to locals by reference, so the test pumps until it has run before
    // reading them.
    ASSERT_TRUE(testsupport::PumpUntil(http, [&] { return done; }));
    ASSERT_FALSE(error) << error->inner;
    EXPECT_EQ(client.store().InstalledVersion(), "3");
    for (const auto& [path, bytes] : files) EXPECT_EQ(Live(path), bytes) << path;
}

}  // namespace
}  // namespace contenttest
