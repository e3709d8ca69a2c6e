// The content pass with a content package: which passes show the loading screen, what each update
// status asks of the package, the wait for a lost connection, and what a failed download leaves.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "levels/DownloadFailedWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/connectivity/RequireInternetWindowController.h"

using engine::PlayerPrefs;
using engine::content::UpdateStatus;
using levelstest::FakePackage;
using levelstest::LevelScene;
using Strings = std::vector<std::string>;

namespace {

// A game scene with a package, the loading screen, the connection watch and the download-failed
// window wired to its content loader.
struct PackagedScene {
    LevelScene s;
    FakePackage package;
    engine::GameObject* loaderView = nullptr;
    RequireInternetWindowController* watch = nullptr;
    DownloadFailedWindow* failed = nullptr;
    int ends = 0;
    engine::Subscription endWatch;

    void Start(int maxLevel = 40) {
        s.package = &package;
        s.Start(maxLevel, false, [&](engine::Scene& scene) {
            auto& world = s.engine->world();
            loaderView = &world.Attach(engine::GameObject::Create("LoaderView"), scene);
            loaderView->SetActive(false);
            auto watchObject = engine::GameObject::Create("RequireInternet");
            watch = &watchObject->AddComponent<RequireInternetWindowController>();
            world.Attach(std::move(watchObject), scene);
            auto failedObject = engine::GameObject::Create("DownloadFailed");
            failed = &failedObject->AddComponent<DownloadFailedWindow>();
            engine::GameObject& f = world.Attach(std::move(failedObject), scene);
            engine::GameObject& visual = world.CreateGameObject("Visual", &f);
            visual.SetActive(false);
            failed->visual = &visual;
            failed->titleText = &world.CreateGameObject("Title", &visual).AddComponent<engine::Text>();
            failed->retryButton = &world.CreateGameObject("Retry", &visual).AddComponent<engine::Button>();
        });
        s.content->loaderView = loaderView;
        s.content->requireInternetWindow = watch;
        s.content->downloadFailedWindow = failed;
        endWatch = s.content->LoadEnd.Subscribe([this] { ++ends; });
        s.Frames(1);
    }
};

struct VisibilityCase {
    const char* name;
    int level;
    const char* installed;
    int updateWasLoaded;  // -1: not stored
    bool visible;
};
class PassVisibility : public ::testing::TestWithParam<VisibilityCase> {};

// Only a player past the built-in levels without any content, and before any pass has ended,
// waits behind the loading screen.
TEST_P(PassVisibility, OnlyAPlayerWithoutContentPastTheBuiltInLevelsSeesTheLoadingScreen) {
    const auto& c = GetParam();
    PackagedScene p;
    p.package.installed = c.installed;
    p.Start();
    PlayerPrefs::SetInt("currentLevel", c.level);
    if (c.updateWasLoaded >= 0) PlayerPrefs::SetInt("updateWasLoaded", c.updateWasLoaded);
    p.s.content->StartLoading();
    p.package.Answer(FakePackage::Status(UpdateStatus::Update));
    EXPECT_EQ(p.package.updates, 1);
    EXPECT_EQ(p.loaderView->activeSelf(), c.visible);
    EXPECT_EQ(p.s.content->invisibleLoad, !c.visible);
    p.package.workEnd.Invoke();
    EXPECT_FALSE(p.loaderView->activeSelf());
}
INSTANTIATE_TEST_SUITE_P(Cases, PassVisibility,
                         ::testing::Values(VisibilityCase{"FreshAt12", 12, "", -1, false},
                                           VisibilityCase{"FreshAt27", 27, "", -1, false},
                                           VisibilityCase{"FreshAt28", 28, "", -1, true},
                                           VisibilityCase{"InstalledAt28", 28, "3", -1, false},
                                           VisibilityCase{"LoadedBeforeAt28", 28, "", 1, false},
                                           VisibilityCase{"FlagZeroAt28", 28, "", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StatusCase {
    const char* name;
    UpdateStatus status;
    int updates, loads;
};
class PassStatus : public ::testing::TestWithParam<StatusCase> {};

// Status 2 (a newer build is needed) activates what is installed, as status 0 does.
TEST_P(PassStatus, AnUpdateDownloadsAndAnythingElseLoadsTheInstalledContent) {
    const auto& c = GetParam();
    PackagedScene p;
    p.Start();
    p.s.content->StartLoading();
    p.package.Answer(FakePackage::Status(c.status));
    EXPECT_EQ(p.package.updates, c.updates);
    EXPECT_EQ(p.package.loads, c.loads);
    EXPECT_TRUE(p.s.content->LoadingInProcces());
    EXPECT_EQ(p.ends, 0);
    p.package.workEnd.Invoke();
    EXPECT_EQ(p.ends, 1);
    EXPECT_FALSE(p.s.content->LoadingInProcces());
    EXPECT_TRUE(p.s.content->UpdateFinishLoading());
    EXPECT_EQ(PlayerPrefs::GetInt("updateWasLoaded"), 1);
}
INSTANTIATE_TEST_SUITE_P(Cases, PassStatus,
                         ::testing::Values(StatusCase{"None", UpdateStatus::None, 0, 1},
                                           StatusCase{"Update", UpdateStatus::Update, 1, 0},
                                           StatusCase{"NewBuildRequired", UpdateStatus::NewBuildRequired, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentPass, StartingTwiceSendsOneRequest) {
    PackagedScene p;
    p.Start();
    p.s.content->StartLoading();
    p.s.content->StartLoading();
    EXPECT_EQ(p.package.infoRequests, 1);
}

// A work-end the package raises for someone else's work (the foreground check) ends no pass.
TEST(ContentPass, AWorkEndOutsideAPassEndsNothing) {
    PackagedScene p;
    p.Start();
    p.package.workEnd.Invoke();
    EXPECT_EQ(p.ends, 0);
    EXPECT_FALSE(p.s.content->UpdateFinishLoading());
}

TEST(ContentPass, OfflineAndInvisibleEndsAtOnce) {
    PackagedScene p;
    p.Start();
    PlayerPrefs::SetInt("currentLevel", 12);
    p.s.content->StartLoading();
    p.package.Answer(std::nullopt);
    EXPECT_EQ(p.ends, 1);
    EXPECT_FALSE(p.watch->listinerIsWork);
    EXPECT_EQ(PlayerPrefs::GetInt("updateWasLoaded"), 1);
}

// Offline at level 28 the pass waits for the watch; each restored connection starts exactly one
// new pass, however often the connection was lost before, and a probe after that starts none.
TEST(ContentPass, EachRestoredConnectionStartsExactlyOneNewPass) {
    PackagedScene p;
    p.Start();
    PlayerPrefs::SetInt("currentLevel", 28);
    p.s.content->StartLoading();
    p.package.Answer(std::nullopt);
    EXPECT_TRUE(p.watch->listinerIsWork);
    EXPECT_TRUE(p.s.content->LoadingInProcces());
    EXPECT_EQ(p.ends, 0);

    p.watch->OnlineAction.Invoke();
    EXPECT_FALSE(p.watch->listinerIsWork);
    EXPECT_EQ(p.package.infoRequests, 2);
    p.package.Answer(std::nullopt);  // lost again
    EXPECT_TRUE(p.watch->listinerIsWork);

    p.watch->OnlineAction.Invoke();
    EXPECT_EQ(p.package.infoRequests, 3);
    p.watch->OnlineAction.Invoke();  // a probe that finished after the stop
    EXPECT_EQ(p.package.infoRequests, 3);

    p.package.Answer(FakePackage::Status(UpdateStatus::Update));
    p.package.workEnd.Invoke();
    EXPECT_EQ(p.ends, 1);
}

// The connection is back but the content server still does not answer: the waiting player is
// told, the watch keeps retrying, and Retry asks again at once.
TEST(ContentPass, AServerThatStaysSilentAfterTheConnectionIsBackIsReported) {
    PackagedScene p;
    p.Start();
    PlayerPrefs::SetInt("currentLevel", 28);
    p.s.content->StartLoading();
    p.package.Answer(std::nullopt);
    EXPECT_FALSE(p.failed->IsShown());  // offline, as far as anyone knows: the watch's window says so
    RequireInternetWindowController::isOnline = true;
    p.watch->OnlineAction.Invoke();
    p.package.Answer(std::nullopt);
    EXPECT_TRUE(p.failed->IsShown());
    EXPECT_TRUE(p.watch->listinerIsWork);
    EXPECT_EQ(p.ends, 0);

    p.failed->retryButton->onClick.Invoke();
    EXPECT_EQ(p.package.infoRequests, 3);
    EXPECT_FALSE(p.watch->listinerIsWork);
    p.package.Answer(FakePackage::Status(UpdateStatus::Update));
    p.package.workEnd.Invoke();
    EXPECT_EQ(p.ends, 1);
    p.watch->OnlineAction.Invoke();  // the watch's last probe starts nothing more
    EXPECT_EQ(p.package.infoRequests, 3);
}

// A failed download keeps "updateWasLoaded" as it was, lets a waiting level go on, tells the
// waiting player, and tries again after 5 s, not before.
TEST(ContentPass, AFailedDownloadIsReportedAndTriedAgainLater) {
    PackagedScene p;
    p.Start();
    PlayerPrefs::SetInt("currentLevel", 28);
    p.s.content->StartLoading();
    p.package.Answer(FakePackage::Status(UpdateStatus::Update));
    ASSERT_TRUE(p.loaderView->activeSelf());
    p.package.Fail("the connection was cut");
    EXPECT_FALSE(p.loaderView->activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey("updateWasLoaded"));
    EXPECT_FALSE(p.s.content->UpdateFinishLoading());
    EXPECT_FALSE(p.s.content->LoadingInProcces());
    EXPECT_EQ(p.ends, 1);
    EXPECT_TRUE(p.failed->IsShown());
    EXPECT_EQ(p.failed->titleText->text, "Download failed");
    EXPECT_EQ(p.s.content->NextRetryDelay(), 5.0f);

    p.s.Seconds(4.8f);
    EXPECT_EQ(p.package.infoRequests, 1);
    p.s.Seconds(0.4f);
    EXPECT_EQ(p.package.infoRequests, 2);
    p.package.Answer(FakePackage::Status(UpdateStatus::Update));
    p.package.workEnd.Invoke();
    EXPECT_FALSE(p.failed->IsShown());
    EXPECT_EQ(PlayerPrefs::GetInt("updateWasLoaded"), 1);
    EXPECT_EQ(p.s.content->NextRetryDelay(), 0.0f);
}

// Each further failure doubles the delay, up to five minutes; Retry tries at once.
TEST(ContentPass, RetryDelaysDoubleUpToFiveMinutes) {
    PackagedScene p;
    p.Start();
    PlayerPrefs::SetInt("currentLevel", 28);
    std::vector<float> delays;
    for (int i = 0; i < 8; ++i) {
        if (i == 0) p.s.content->StartLoading();
        else p.failed->retryButton->onClick.Invoke();
        p.package.Answer(FakePackage::Status(UpdateStatus::Update));
        p.package.Fail("refused");
        delays.push_back(p.s.content->NextRetryDelay());
    }
    EXPECT_EQ(delays, (std::vector<float>{5, 10, 20, 40, 80, 160, 300, 300}));
    EXPECT_EQ(p.package.infoRequests, 8);
}

// An error the package raises while no pass of this loader is under way is not this loader's.
TEST(ContentPass, AnErrorOutsideAPassChangesNothing) {
    PackagedScene p;
    p.Start();
    p.package.Fail("someone else's download");
    EXPECT_EQ(p.ends, 0);
    EXPECT_FALSE(p.failed->IsShown());
    EXPECT_EQ(p.s.content->NextRetryDelay(), 0.0f);
}

// A level installed before a failed update plays from what is installed.
TEST(ContentPass, AnInstalledLevelStaysPlayableWhenTheUpdateFails) {
    PackagedScene p;
    PlayerPrefs::SetInt("currentLevel", 28);
    p.s.Installed(28);
    p.package.installed = "1";
    p.Start();
    p.s.Seconds(1);
    EXPECT_TRUE(p.s.FolderContents().empty());
    p.package.Answer(FakePackage::Status(UpdateStatus::Update));
    p.package.Fail("bad signature");
    p.s.Seconds(1);
    EXPECT_EQ(p.s.FolderContents(), Strings{"Installed28(Clone)"});
    EXPECT_FALSE(p.failed->IsShown());  // an invisible pass: nobody waited behind the screen
}

// A player above what is installed is told the level is not downloaded yet; Retry fetches it and
// the level loads.
TEST(ContentPass, ALevelNotInstalledSaysSoAndLoadsAfterRetry) {
    PackagedScene p;
    PlayerPrefs::SetInt("currentLevel", 29);
    PlayerPrefs::SetInt("fakeCurrentLevel", 29);
    p.s.Installed(28);
    p.package.installed = "1";
    p.Start();
    p.s.Seconds(1);
    p.package.Answer(FakePackage::Status(UpdateStatus::None));
    p.package.workEnd.Invoke();
    p.s.Seconds(1);
    EXPECT_TRUE(p.s.FolderContents().empty());
    ASSERT_TRUE(p.failed->IsShown());
    EXPECT_EQ(p.failed->titleText->text, "Level 29 is not downloaded yet");
    EXPECT_EQ(p.s.content->NextRetryDelay(), 5.0f);

    p.failed->retryButton->onClick.Invoke();
    EXPECT_FALSE(p.failed->IsShown());
    EXPECT_EQ(p.package.infoRequests, 2);
    p.s.Installed(29);
    p.package.Answer(FakePackage::Status(UpdateStatus::Update));
    p.package.workEnd.Invoke();
    p.s.Seconds(1);
    EXPECT_EQ(p.s.FolderContents(), Strings{"Installed29(Clone)"});
}

// Without Retry, the level that is not installed yet is fetched by itself after the delay.
TEST(ContentPass, ALevelNotInstalledIsFetchedByItselfLater) {
    PackagedScene p;
    PlayerPrefs::SetInt("currentLevel", 29);
    PlayerPrefs::SetInt("fakeCurrentLevel", 29);
    p.package.installed = "1";
    p.Start();
    p.s.Seconds(1);
    p.package.Answer(std::nullopt);  // offline: the invisible pass ends without content
    p.s.Seconds(1);
    ASSERT_TRUE(p.failed->IsShown());
    p.s.Seconds(3.8f);  // the window came up half a second into the last second
    EXPECT_EQ(p.package.infoRequests, 1);
    p.s.Seconds(1);
    ASSERT_EQ(p.package.infoRequests, 2);
    p.s.Installed(29);
    p.package.Answer(FakePackage::Status(UpdateStatus::Update));
    p.package.workEnd.Invoke();
    p.s.Seconds(1);
    EXPECT_EQ(p.s.FolderContents(), Strings{"Installed29(Clone)"});
    EXPECT_FALSE(p.failed->IsShown());
}

}  // namespace
