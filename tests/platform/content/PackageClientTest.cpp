/*
 * Drives a PackageClient from the offer of an update through download, checks, install and
 * rollback, and compares the files on disk with what was packed. A test usually builds a signed
 * package with Make, publishes it with Serve, may set a fault on the server, and then calls Update
 * or Info, which pump the network until the answer arrives. Serving a second package and updating
 * again gives the upgrade, downgrade and rollback cases. The refusal cases run one shared test
 * body over a table of spoiled packages and look for the reason in the error's inner text.
 */
#include <gtest/gtest.h>

#include "PackageFixture.h"

namespace contenttest {
namespace {

using Fault = testsupport::FaultServer::Fault;

// prefabs/a.json exists only in the first version and Level29.json only in the second, so
// leftovers and early arrivals can both be seen.
const std::map<std::string, std::string> kV1 = {{"levels/Level28.json", "{\"level\": 28}"}, {"prefabs/a.json", "{}"}};
const std::map<std::string, std::string> kV2 = {{"levels/Level28.json", "{\"level\": 28, \"v\": 2}"},
                                                {"levels/Level29.json", std::string(5000, 'z')}};

class PackageClientTest : public PackageFixture {};

TEST_F(PackageClientTest, AFreshDataDirIsOfferedTheUpdateAndInstallsIt) {
    Package p = Make(1, kV1);
    Serve(p);
    EXPECT_EQ(Installed(), PackageLoader::kEmptyVersion);
    auto info = Info();
    ASSERT_TRUE(info) << lastError_;
    EXPECT_EQ(info->status, UpdateStatus::Update);
    EXPECT_EQ(info->version, "1");
    EXPECT_EQ(info->releaseNotes, "notes of 1");
    // Nothing is staged yet, so the patch is the full size of the archives.
    EXPECT_EQ(info->patchSize, p.parsed.ArchiveBytes());

    auto error = Update();
    ASSERT_FALSE(error) << error->message << ": " << error->inner;
    EXPECT_EQ(Installed(), "1");
    for (const auto& [path, bytes] : kV1) EXPECT_EQ(Live(path), bytes) << path;
    ASSERT_FALSE(progress_.empty());
    EXPECT_EQ(progress_.back(), 1.f);
    EXPECT_FALSE(fs::exists(Client().store().StagingFolder())) << "staging is emptied after the switch";

    // The same package is still served, so equal version numbers must give no update.
    info = Info();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->status, UpdateStatus::None) << "the installed version is the server's";
}

TEST_F(PackageClientTest, ANewerVersionReplacesTheOldOneWhole) {
    Serve(Make(1, kV1));
    ASSERT_FALSE(Update());
    Serve(Make(2, kV2));
    ASSERT_FALSE(Update());
    EXPECT_EQ(Installed(), "2");
    for (const auto& [path, bytes] : kV2) EXPECT_EQ(Live(path), bytes) << path;
    EXPECT_FALSE(fs::exists(data_.path() / "content" / "prefabs" / "a.json")) << "no file of the old version stays";
}

TEST_F(PackageClientTest, AnOlderSignedManifestIsNoUpdate) {
    Serve(Make(2, kV2));
    ASSERT_FALSE(Update());
    Serve(Make(1, kV1));
    auto info = Info();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->status, UpdateStatus::None);
    // Update with an older manifest on the server ends without an error and changes nothing; it is
    // not reported as a failure.
    ASSERT_FALSE(Update());
    EXPECT_EQ(Installed(), "2");
}

TEST_F(PackageClientTest, ALowestBuildAboveThisOneNeedsANewBuild) {
    // The fixture's client has build number 5, so a lowest build of 6 is just out of reach.
    Serve(Make(1, kV1, /*minBuild=*/6));
    auto info = Info();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->status, UpdateStatus::NewBuildRequired);
    // Update checks the lowest build itself, so it refuses even when the caller ignores the status
    // from Info.
    auto error = Update();
    ASSERT_TRUE(error);
    EXPECT_NE(error->inner.find("build 6"), std::string::npos) << error->inner;
    EXPECT_EQ(Installed(), PackageLoader::kEmptyVersion);
}

TEST_F(PackageClientTest, ACutDownloadResumesWithARangeRequest) {
    Package p = Make(2, kV2);
    Serve(p);
    const std::string& name = p.parsed.archives[0].path;
    // The rule cuts the body after 100 bytes, and the last number limits it to one request, so the
    // retry is served in full.
    server_.SetRule(name, {Fault::CutAfter, 100, 1});
    auto error = Update();
    ASSERT_FALSE(error) << error->inner;
    // The server records a request without a Range header as an empty string. The second request
    // starts at byte 100, the first one not yet received.
    EXPECT_EQ(server_.Ranges(name), (std::vector<std::string>{"", "bytes=100-"}));
    for (const auto& [path, bytes] : kV2) EXPECT_EQ(Live(path), bytes) << path;
}

TEST_F(PackageClientTest, ACutLeftInStagingResumesInALaterRunAndCountsOnlyTheRest) {
    Package p = Make(2, kV2);
    Serve(p);
    const std::string& name = p.parsed.archives[0].path;
    // With -1 the cut applies to every request, so the client runs out of attempts.
    server_.SetRule(name, {Fault::CutAfter, 100, -1});
    ASSERT_TRUE(Update()) << "every attempt is cut";
    EXPECT_EQ(Installed(), PackageLoader::kEmptyVersion);
    // Each attempt went on from where the one before was cut.
    int attempts = Config().attempts;
    // Attempt i starts at 100 * i because each one before it added 100 bytes. Two attempts give ""
    // and "bytes=100-" and leave 200 bytes staged. This needs an archive longer than 100 bytes
    // times the number of attempts; a shorter one would be complete too soon.
    std::vector<std::string> ranges = {""};
    for (int i = 1; i < attempts; ++i) ranges.push_back("bytes=" + std::to_string(100 * i) + "-");
    EXPECT_EQ(server_.Ranges(name), ranges);
    std::uint64_t staged = Client().store().StagedBytes(p.parsed);
    EXPECT_EQ(staged, 100u * static_cast<unsigned>(attempts));

    // An empty rule takes the fault away, so the next request is served normally.
    server_.SetRule(name, {});
    // The next Info builds a new client, which can know of the partial archive only from the
    // staging folder on disk.
    client_.reset();  // as after a restart
    auto info = Info();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->patchSize, p.parsed.ArchiveBytes() - staged);
    ASSERT_FALSE(Update());
    EXPECT_EQ(server_.Ranges(name).back(), "bytes=" + std::to_string(staged) + "-");
    EXPECT_EQ(Installed(), "2");
}

TEST_F(PackageClientTest, AStalledServerTimesOutAndTheRetryFinishes) {
    Package p = Make(2, kV2);
    Serve(p);
    const std::string& name = p.parsed.archives[0].path;
    // The server sends 50 bytes and then goes silent, once. The fixture's stall timeout of 300 ms
    // ends that attempt, and the retry asks for the rest from byte 50.
    server_.SetRule(name, {Fault::Stall, 50, 1});
    ASSERT_FALSE(Update());
    EXPECT_EQ(server_.Ranges(name), (std::vector<std::string>{"", "bytes=50-"}));
    EXPECT_EQ(Installed(), "2");
}

// Each refusal leaves the version installed before untouched and reports its own reason.
struct Refusal {
    // Also the test's name suffix, and the key by which the test body picks a server fault.
    std::string name;
    // Changes the package after it was made and before it is served.
    std::function<void(PackageFixture&, Package&, testsupport::FaultServer&)> spoil;
    // A part of the error's inner text, so the wording around it may change freely.
    std::string reason;
};

class PackageRefusals : public PackageFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PackageRefusals, NothingIsInstalledAndTheErrorSaysWhy) {
    // Version 1 goes in first, so that there is a sound version for the refusal to leave
    // untouched.
    Serve(Make(1, kV1));
    ASSERT_FALSE(Update());
    Package bad = Make(2, kV2);
    GetParam().spoil(*this, bad, server_);
    Serve(bad);
    // These three faults belong to the server and not to the package, so their spoil functions do
    // nothing and the rule is set here. No count is given: the fault has to last through the
    // retries, or a later attempt would install the package.
    if (GetParam().name == "status500") server_.SetRule(bad.parsed.archives[0].path, {Fault::Status500});
    if (GetParam().name == "longerBody") server_.SetRule(bad.parsed.archives[0].path, {Fault::LongerBody});
    if (GetParam().name == "stalledForGood") server_.SetRule(bad.parsed.archives[0].path, {Fault::Stall, 10});

    auto error = Update();
    ASSERT_TRUE(error) << "a refused package must not install";
    EXPECT_NE(error->inner.find(GetParam().reason), std::string::npos) << error->inner;
    EXPECT_EQ(Installed(), "1");
    for (const auto& [path, bytes] : kV1) EXPECT_EQ(Live(path), bytes) << path;
    EXPECT_FALSE(fs::exists(data_.path() / "content" / "levels" / "Level29.json"));
    // An entry named "../evil" would land in the data dir if resolved from the content folder, and
    // beside the data dir if resolved from the data dir itself. Both places are checked.
    EXPECT_FALSE(fs::exists(data_.path() / "evil"));
    EXPECT_FALSE(fs::exists(data_.path().parent_path() / "evil"));
    EXPECT_EQ(ContentStore(data_.path()).CheckLive(), "");
}

// Re-signs a changed manifest, so that only the change itself can be refused.
void Resign(PackageFixture& f, Package& p, const Manifest& m) {
    p.manifest = m.Write();
    p.signature = f.SignText(p.manifest);
    // Keeps the parsed form equal to the signed text, since the test body takes the archive's name
    // from it.
    p.parsed = m;
}

// Puts other bytes in the first archive and updates its size, hash and the signature to match. The
// download checks then pass, and the refusal has to come from reading the archive. The manifest's
// list of files is left as it was, which is what the entries are compared with.
void ReplaceArchive(PackageFixture& f, Package& p, const std::string& bytes) {
    Manifest m = p.parsed;
    p.archives[m.archives[0].path] = bytes;
    m.archives[0].size = bytes.size();
    m.archives[0].sha256 = Sha256::OfBytes(bytes);
    Resign(f, p, m);
}

INSTANTIATE_TEST_SUITE_P(
    Package, PackageRefusals,
    ::testing::Values(
        Refusal{"badSignature",
                [](PackageFixture&, Package& p, testsupport::FaultServer&) { p.signature[5] = p.signature[5] == 'a' ? 'b' : 'a'; },
                "signature"},
        Refusal{"manifestChangedAfterSigning",
                [](PackageFixture&, Package& p, testsupport::FaultServer&) {
                    // Swaps text of equal length and does not sign again, so the manifest still
                    // parses and just the signature is wrong. The notes must match what Make
                    // writes for version 2.
                    p.manifest.replace(p.manifest.find("notes of 2"), 10, "notes of 3");
                },
                "signature"},
        Refusal{"wrongHash",
                [](PackageFixture&, Package& p, testsupport::FaultServer&) {
                    auto& bytes = p.archives.begin()->second;
                    // Flipping one bit keeps the length, so the size check passes and the hash has
                    // to find the change.
                    bytes[bytes.size() / 2] ^= 0x01;
                },
                "SHA-256"},
        Refusal{"longerBody", [](PackageFixture&, Package&, testsupport::FaultServer&) {}, "more bytes"},
        Refusal{"shorterBody",
                [](PackageFixture&, Package& p, testsupport::FaultServer&) { p.archives.begin()->second.resize(100); },
                "fewer bytes"},
        Refusal{"status500", [](PackageFixture&, Package&, testsupport::FaultServer&) {}, "status 500"},
        Refusal{"stalledForGood", [](PackageFixture&, Package&, testsupport::FaultServer&) {}, "timed out"},
        Refusal{"newerLowestBuild",
                [](PackageFixture& f, Package& p, testsupport::FaultServer&) {
                    Manifest m = p.parsed;
                    // Signed again, so the refusal comes from the build number (99 against the
                    // client's 5) and not from the signature.
                    m.minBuild = 99;
                    Resign(f, p, m);
                },
                "build 99"},
        Refusal{"pathOutsideTheFolder",
                [](PackageFixture& f, Package& p, testsupport::FaultServer&) {
                    // The entry with the bad path stands between two correct ones, so a good file
                    // has already been met when it is reached. Both listed files are right, which
                    // leaves the path as the one thing to refuse.
                    std::vector<Entry> entries = {{"levels/Level28.json", kV2.at("levels/Level28.json")},
                                                  {"../evil", "x"},
                                                  {"levels/Level29.json", kV2.at("levels/Level29.json")}};
                    ReplaceArchive(f, p, TarGz(entries));
                },
                "not a plain relative path"},
        Refusal{"absolutePath",
                [](PackageFixture& f, Package& p, testsupport::FaultServer&) {
                    ReplaceArchive(f, p, TarGz({{"/tmp/evil", "x"}}));
                },
                "not a plain relative path"},
        Refusal{"symlink",
                [](PackageFixture& f, Package& p, testsupport::FaultServer&) {
                    // The link uses a path the manifest does list, so its type is what gets
                    // refused and not its name.
                    ReplaceArchive(f, p, TarGz({{"levels/Level28.json", "", AE_IFLNK, "/etc/passwd"}}));
                },
                "is a link"},
        Refusal{"device",
                [](PackageFixture& f, Package& p, testsupport::FaultServer&) {
                    ReplaceArchive(f, p, TarGz({{"levels/Level28.json", "", AE_IFCHR}}));
                },
                "neither a file nor a folder"},
        Refusal{"fileNotInTheManifest",
                [](PackageFixture& f, Package& p, testsupport::FaultServer&) {
                    // Both listed files are present and correct; the extra entry alone causes the
                    // refusal.
                    ReplaceArchive(f, p, TarGz({{"levels/Level28.json", kV2.at("levels/Level28.json")},
                                                {"levels/Level29.json", kV2.at("levels/Level29.json")},
                                                {"extra.json", "{}"}}));
                },
                "not in the manifest"},
        Refusal{"fileChangedInTheArchive",
                [](PackageFixture& f, Package& p, testsupport::FaultServer&) {
                    std::string changed = kV2.at("levels/Level29.json");
                    // One byte differs and the size stays 5000. The archive's own hash is
                    // recomputed, so only the hash of the single file can show the change.
                    changed[0] = 'y';
                    ReplaceArchive(f, p, TarGz({{"levels/Level28.json", kV2.at("levels/Level28.json")},
                                                {"levels/Level29.json", changed}}));
                },
                "does not match its SHA-256"},
        Refusal{"fileMissingFromTheArchive",
                [](PackageFixture& f, Package& p, testsupport::FaultServer&) {
                    // What is there is correct, so the fault shows only when the unpacked files
                    // are compared with the whole list.
                    ReplaceArchive(f, p, TarGz({{"levels/Level28.json", kV2.at("levels/Level28.json")}}));
                },
                "lack"},
        Refusal{"notAnArchive",
                [](PackageFixture& f, Package& p, testsupport::FaultServer&) { ReplaceArchive(f, p, std::string(600, 'q')); },
                "archive"}),
    [](const auto& info) { return info.param.name; });

TEST_F(PackageClientTest, AnUnreachableServerGivesNoInformation) {
    Serve(Make(1, kV1));
    // Offline is set on the fixture's http_, which the client was built with, so the server itself
    // stays up.
    http_.SetOffline(true);
    EXPECT_FALSE(Info());
    EXPECT_NE(lastError_.find("offline"), std::string::npos) << lastError_;
}

TEST_F(PackageClientTest, ADamagedLiveVersionIsRolledBackWhenLoaded) {
    Serve(Make(1, kV1));
    ASSERT_FALSE(Update());
    Serve(Make(2, kV2));
    ASSERT_FALSE(Update());
    // The file is listed in version 2's manifest, so its absence is found when the live version is
    // checked.
    fs::remove(data_.path() / "content" / "levels" / "Level29.json");
    // Load returns an error even though the rollback worked: it reports the damage, while the
    // store already shows version 1.
    auto error = Client().Load();
    ASSERT_TRUE(error);
    EXPECT_NE(error->inner.find("Level29.json"), std::string::npos) << error->inner;
    EXPECT_EQ(Installed(), "1");
    for (const auto& [path, bytes] : kV1) EXPECT_EQ(Live(path), bytes) << path;
    EXPECT_FALSE(Client().Load()) << "the version rolled back to is sound";
}

TEST_F(PackageClientTest, ADamagedFirstVersionRollsBackToNothing) {
    Serve(Make(1, kV1));
    ASSERT_FALSE(Update());
    // The new text is 16 bytes where the manifest lists 2, so the size alone gives the damage
    // away.
    testsupport::WriteFile(data_.path() / "content" / "prefabs" / "a.json", "{\"longer\": true}");
    ASSERT_TRUE(Client().Load());
    // There is no version before the first one, so the store ends at the empty version instead of
    // keeping the damaged files live.
    EXPECT_EQ(Installed(), PackageLoader::kEmptyVersion);
}

TEST_F(PackageClientTest, AContentFolderPutThereByHandIsKeptAndBecomesThePreviousVersion) {
    fs::create_directories(data_.path() / "content" / "levels");
    // The installed version is read from this file. The line end is not part of it, as Installed()
    // gives "7" below.
    testsupport::WriteFile(data_.path() / "content" / "version", "7\n");
    testsupport::WriteFile(data_.path() / "content" / "levels" / "Level28.json", "by hand");
    EXPECT_FALSE(Client().Load()) << "a folder that is not one of the package's versions is left alone";
    EXPECT_EQ(Live("levels/Level28.json"), "by hand");

    // The number has to be above 7, or the client would see no update.
    Serve(Make(8, kV2));
    ASSERT_FALSE(Update());
    EXPECT_EQ(Installed(), "8");
    // The folder made by hand was not deleted by the install, so it can be made live again with
    // its own version number and files.
    ASSERT_TRUE(Client().store().RollBack());
    EXPECT_EQ(Installed(), "7");
    EXPECT_EQ(Live("levels/Level28.json"), "by hand");
}

struct SizeCase {
    std::uint64_t bytes;
    std::string text;
};

TEST(PackageLoaderSize, HumanReadableSizes) {
    // Steps are of 1024. Below the first one the bytes are shown whole, above it with one decimal:
    // 1536 / 1024 gives "1.5 KB". TB is the last unit, so 2048 TB stays in TB instead of moving
    // up.
    const SizeCase cases[] = {{0, "0 B"},          {1023, "1023 B"},           {1024, "1.0 KB"},
                              {1536, "1.5 KB"},    {1572864, "1.5 MB"},        {1073741824, "1.0 GB"},
                              {1099511627776ull * 5, "5.0 TB"}, {1099511627776ull * 2048, "2048.0 TB"}};
    for (const auto& c : cases) EXPECT_EQ(PackageLoader::HumanReadableSize(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace contenttest

namespace contenttest {
namespace {

// The embedded default: the build's own package read through file://, ranges and all.
TEST_F(PackageClientTest, APackageInAFolderInstallsThroughFileAddresses) {
    // The second set of files under version 1: the data dir is fresh, so any version is new to it.
    Package p = Make(1, kV2);
    testsupport::TempDir folder;
    testsupport::WriteFile(folder / "manifest.json", p.manifest);
    testsupport::WriteFile(folder / "manifest.sig", p.signature);
    const auto& archive = p.parsed.archives[0];
    testsupport::WriteFile(folder / archive.path, p.archives.at(archive.path));
    std::string address = "file://" + folder.path().string() + "/";
    // A separate Http and client, both given the folder's address in place of the fault server's.
    engine::net::Http local({address});
    PackageConfig config = Config();
    config.address = address;
    PackageClient client(config, local);
    client.store().PrepareStaging(p.manifest, p.signature);
    // With 40 bytes already staged, the rest has to be read from the middle of the file, so
    // resuming is covered for file addresses too.
    testsupport::WriteFile(client.store().StagedArchive(archive), p.archives.at(archive.path).substr(0, 40));

    bool done = false;
    std::optional<PackageError> error;
    client.Update([&](const PackageError* e) {
        if (e) error = *e;
        done = true;
    });
    ASSERT_TRUE(testsupport::PumpUntil(local, [&] { return done; }));
    ASSERT_FALSE(error) << error->inner;
    // Installed() and Live() look at the data dir on disk, so they work although the fixture's own
    // client is not used here.
    EXPECT_EQ(Installed(), "1");
    for (const auto& [path, bytes] : kV2) EXPECT_EQ(Live(path), bytes) << path;
}

}  // namespace
}  // namespace contenttest
