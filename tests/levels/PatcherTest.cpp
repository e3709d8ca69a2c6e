// The foreground content check and its views: what each update status asks of the package, the
// wait for a lost connection, the progress bar, the update's size and notes, the quitting window.
#include <gtest/gtest.h>

#include "../platform/core/TestSupport.h"
#include "LevelFixture.h"
#include "levels/RequiredUpdateMainBuildView.h"
#include "levels/SGPatcherControl.h"
#include "levels/SGPatcherLoaderView.h"
#include "levels/UpdateInfoWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using engine::content::UpdateStatus;
using levelstest::FakePackage;

namespace {

// Drives the content check with a fake package and tries its views one at a time.
// FakedPatcherControl hands the fake to the code it inherits through Package(), so a test picks
// the answer to each request and counts the updates and loads that follow. PatcherWorld wires
// control, fake and connection watch together and runs one frame, after which the first request is
// already waiting for Answer. The view tests need no package: they call a view directly and read
// its widgets, the log or the engine's quit flag.
class FakedPatcherControl : public SGPatcherControl {
public:
    FakePackage* fake = nullptr;

protected:
    // Dereferences without a null check, so fake must be set before anything in the base class
    // asks for the package.
    ContentPackage& Package() override { return *fake; }
};

struct PatcherWorld {
    enginetest::EngineFixture f;
    FakePackage package;
    FakedPatcherControl* control = nullptr;
    RequireInternetWindowController* watch = nullptr;

    PatcherWorld() {
        watch = &f.Make("Watch").AddComponent<RequireInternetWindowController>();
        auto& go = f.Make("Patcher");
        // The object stays inactive while its fields are filled in. Adding the component to an
        // active object could start it before the fake and the watch are set.
        go.SetActive(false);
        control = &go.AddComponent<FakedPatcherControl>();
        control->fake = &package;
        control->requireInternetWindow = watch;
        go.SetActive(true);
        f.Frames(1);
    }
};

struct PatcherStatusCase {
    const char* name;
    UpdateStatus status;
    // How many updates and loads the package has been asked for after a single answer.
    int updates, loads;
};
class PatcherStatus : public ::testing::TestWithParam<PatcherStatusCase> {};

// Status 2 leads to the same load as status 0.
TEST_P(PatcherStatus, ChecksAtStartThenUpdatesOrLoads) {
    PatcherWorld w;
    EXPECT_EQ(w.package.infoRequests, 1);
    w.package.Answer(FakePackage::Status(GetParam().status));
    // Read straight after the answer with no frame between, so the control has to act within
    // Answer itself.
    EXPECT_EQ(w.package.updates, GetParam().updates);
    EXPECT_EQ(w.package.loads, GetParam().loads);
}
INSTANTIATE_TEST_SUITE_P(Cases, PatcherStatus,
                         ::testing::Values(PatcherStatusCase{"None", UpdateStatus::None, 0, 1},
                                           PatcherStatusCase{"Update", UpdateStatus::Update, 1, 0},
                                           PatcherStatusCase{"NewBuildRequired", UpdateStatus::NewBuildRequired, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// However often the connection was lost, one restored connection makes one new check.
TEST(SGPatcherControl, EachRestoredConnectionChecksOnce) {
    PatcherWorld w;
    // An empty answer means the request got no result. The control then starts the watch instead
    // of updating or loading.
    w.package.Answer(std::nullopt);
    EXPECT_TRUE(w.watch->listinerIsWork);
    // Coming back online stops the watch and sends the second request.
    w.watch->OnlineAction.Invoke();
    EXPECT_FALSE(w.watch->listinerIsWork);
    EXPECT_EQ(w.package.infoRequests, 2);
    w.package.Answer(std::nullopt);
    w.watch->OnlineAction.Invoke();
    EXPECT_EQ(w.package.infoRequests, 3);
    // No request has failed since the last one, so this signal must change nothing. A handler left
    // over from either loss would push the count past 3.
    w.watch->OnlineAction.Invoke();
    EXPECT_EQ(w.package.infoRequests, 3);
    // After two losses a normal answer is still acted on.
    w.package.Answer(FakePackage::Status(UpdateStatus::Update));
    EXPECT_EQ(w.package.updates, 1);
}

TEST(SGPatcherLoaderView, ProgressFillsTheBarAndErrorsAreLogged) {
    enginetest::EngineFixture f;
    enginetest::LogCapture log;
    auto& go = f.Make("LoaderView");
    auto& view = go.AddComponent<SGPatcherLoaderView>();
    auto& bar = f.Make("Bar", &go).AddComponent<engine::Image>();
    // Starts from empty so that the value read below can only come from the call. 0.25 is exact in
    // binary, which allows the plain comparison.
    bar.fillAmount = 0;
    view.progressBar = &bar;
    view.OnProgressChanged(0.25f);
    EXPECT_EQ(bar.fillAmount, 0.25f);
    // Both entries of the list must reach the log, not just the first.
    view.OnError({"download failed", "hash of Levels/Level28.json differs"});
    EXPECT_TRUE(log.Contains("download failed"));
    EXPECT_TRUE(log.Contains("hash of Levels/Level28.json differs"));
}

TEST(UpdateInfoWindow, ShowsSizeAndNotesAndRaisesItsButtonsEvents) {
    enginetest::EngineFixture f;
    auto& go = f.Make("UpdateInfo");
    // Kept inactive until both texts and both buttons are assigned, so the window does not come to
    // life with empty fields.
    go.SetActive(false);
    auto& window = go.AddComponent<UpdateInfoWindow>();
    window.patchSizeText = &f.Make("Size", &go).AddComponent<engine::Text>();
    window.releaseNotesText = &f.Make("Notes", &go).AddComponent<engine::Text>();
    window.okButton = &f.Make("Ok", &go).AddComponent<engine::Button>();
    window.cancelButton = &f.Make("Cancel", &go).AddComponent<engine::Button>();
    go.SetActive(true);
    // 1536 * 1024 is 1572864 bytes; divided by 1024 * 1024 that gives 1.5.
    window.SetPatchSize(1536 * 1024);
    window.SetReleaseNotes("Three new levels");
    EXPECT_EQ(window.patchSizeText->text, "1.5 MB");
    EXPECT_EQ(window.releaseNotesText->text, "Three new levels");
    int ok = 0, cancel = 0;
    auto a = window.onOkClick.Subscribe([&] { ++ok; });
    auto b = window.onCancelClick.Subscribe([&] { ++cancel; });
    window.okButton->onClick.Invoke();
    window.cancelButton->onClick.Invoke();
    // Cancel is pressed twice and OK once, so swapped events would show in the counts, and so
    // would a button that works only once.
    window.cancelButton->onClick.Invoke();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 2);
}

TEST(RequiredUpdateMainBuildView, ClosingQuits) {
    enginetest::EngineFixture f;
    auto& view = f.Make("RequiredBuild").AddComponent<RequiredUpdateMainBuildView>();
    // Checked beforehand so that the request seen later must come from Close.
    EXPECT_FALSE(f.engine.quitRequested());
    view.Close();
    EXPECT_TRUE(f.engine.quitRequested());
}

}  // namespace
