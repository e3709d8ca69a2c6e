// An install killed at each of its steps leaves the old version or the new one live, whole, and
// the next install finishes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "PackageFixture.h"

namespace contenttest {
namespace {

// The two versions share Level28 with different bytes, and each has one path the other lacks. A
// mix of versions therefore shows up either as wrong bytes or as a file that should be absent.
const std::map<std::string, std::string> kOld = {{"levels/Level28.json", "old 28"}, {"prefabs/gone.json", "old only"}};
const std::map<std::string, std::string> kNew = {{"levels/Level28.json", "new 28"}, {"levels/Level29.json", "new 29"}};

// Set in the parent before the fork, so the child inherits the value in its copy of memory.
ContentStore::Stage killAt;
void KillHere(ContentStore::Stage stage) {
    // SIGKILL cannot be caught, so no destructor, handler or buffered write runs after this step,
    // just as when the system kills the process.
    if (stage == killAt) ::raise(SIGKILL);
}

struct KillCase {
    std::string name;
    ContentStore::Stage stage;
    std::string liveAfter;  // the version the readers must see
};

class InstallKill : public PackageFixture, public ::testing::WithParamInterface<KillCase> {
protected:
    // Stages the package's archive as a finished download would have.
    void Stage(const Package& p) {
        // PrepareStaging comes first, with the same manifest and signature that Install is given
        // later; the archives are then written where the store looks for them.
        ContentStore store(data_.path());
        store.PrepareStaging(p.manifest, p.signature);
        for (const auto& a : p.parsed.archives) testsupport::WriteFile(store.StagedArchive(a), p.archives.at(a.path));
    }
    // Opens a new store, so the answers come from what is on disk and not from the state of the
    // store that installed.
    void ExpectLive(const std::map<std::string, std::string>& files, const std::string& version) {
        ContentStore store(data_.path());
        EXPECT_EQ(store.InstalledVersion(), version);
        EXPECT_EQ(store.CheckLive(), "");
        for (const auto& [path, bytes] : files) EXPECT_EQ(Live(path), bytes) << path;
        // The first file's bytes tell which version was passed in. For kOld ("old 28") the other
        // set is kNew, so Level29.json must be absent; for kNew it is prefabs/gone.json.
        const auto& other = files.size() && files.begin()->second.starts_with("old") ? kNew : kOld;
        for (const auto& [path, bytes] : other) {
            if (!files.contains(path)) {
                EXPECT_FALSE(fs::exists(data_.path() / "content" / path)) << path << " is from the other version";
            }
        }
    }
};

TEST_P(InstallKill, TheLiveVersionIsTheOldOrTheNewNeverAMix) {
    Package oldPackage = Make(1, kOld), newPackage = Make(2, kNew);
    Stage(oldPackage);
    // Runs to its end because the stage hook is set only in the child, further down.
    ContentStore(data_.path()).Install(oldPackage.parsed, oldPackage.manifest, oldPackage.signature);
    Stage(newPackage);

    killAt = GetParam().stage;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it never returns into the test runner as a second copy of
    // it. Codes 0 and 3 are both normal exits, which makes WIFSIGNALED false and fails the test in
    // the parent.
    if (child == 0) {
        ContentStore::SetStageHook(&KillHere);
        try {
            ContentStore(data_.path()).Install(newPackage.parsed, newPackage.manifest, newPackage.signature);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the install ended before the step it was to be killed at";

    if (GetParam().liveAfter == "1") ExpectLive(kOld, "1");
    else ExpectLive(kNew, "2");

    // The next run finds its way: loading is sound, and installing the new version completes.
    client_ = std::make_unique<PackageClient>(Config(), http_);
    EXPECT_FALSE(client_->Load());
    // If the kill came after the switch, version 2 is already live and needs no second install.
    // Otherwise staging is filled again and the same install is run over whatever the killed one
    // left.
    if (GetParam().liveAfter == "1") {
        Stage(newPackage);
        ContentStore(data_.path()).Install(newPackage.parsed, newPackage.manifest, newPackage.signature);
    }
    ExpectLive(kNew, "2");
    std::size_t versions = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(data_.path() / "content-store" / "versions")) ++versions;
    EXPECT_LE(versions, 2u) << "only the live version and the one before stay";
}

using S = ContentStore::Stage;
// The switch divides the cases: a kill at a stage before it must leave version 1 live, a kill at
// it or later must leave version 2.
INSTANTIATE_TEST_SUITE_P(Stages, InstallKill,
                         ::testing::Values(KillCase{"afterUnpacking", S::Unpacked, "1"},
                                           KillCase{"afterNamingTheVersion", S::Renamed, "1"},
                                           KillCase{"afterLinkingThePrevious", S::PreviousLinked, "1"},
                                           KillCase{"afterTheSwitch", S::Switched, "2"},
                                           KillCase{"afterCleaning", S::Cleaned, "2"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace contenttest
