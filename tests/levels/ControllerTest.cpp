// The level controller's loads: event orders, which source, waiting for downloaded content, the
// starter's two conditions and the overlay.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "levels/LevelLoaderView.h"
#include "levels/TestPanelUI.h"
#include "platform/ui/Text.h"

using engine::PlayerPrefs;
using levelstest::EventLog;
using levelstest::LevelScene;
using Strings = std::vector<std::string>;

namespace {

// The scene starts with an empty store, so level 1 has not been opened before and its start counts
// as the first one. The log subscribes after Start and before the first frame, and still catches
// LoadStarted, so the load begins with the stepping, not inside Start.
TEST(FirstRun, EventsComeInOrderAndListenersSeeTheOldOpenedLevel) {
    LevelScene s;
    s.BuiltIn(1, 3);
    s.Start(3);
    EventLog log;
    log.Watch(*s.controller);

    // 54 frames at 60 Hz, short of the 1.01 s the two waits add up to. The 18 frames stepped after
    // the checks bring the total to 72, or 1.2 s.
    s.Seconds(0.9f);  // 0.51 s pause + 0.5 s loader wait not yet over
    EXPECT_EQ(log.Count("Finished"), 0);
    EXPECT_TRUE(s.FolderContents().empty());
    s.Seconds(0.3f);

    EXPECT_EQ(log.events, (Strings{"LoadStarted", "PreStarted", "FirstStarted", "Finished"}));
    // The log reads MaxOpenedLevel inside the FirstStarted listener. It must still be 0 there, so
    // the controller may raise it to 1 only after the event; the log's initial -1 would mean the
    // listener did not run.
    EXPECT_EQ(log.openedDuringFirstStart, 0);
    EXPECT_EQ(s.controller->MaxOpenedLevel(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("maxOpenedLevel"), 1);
    EXPECT_EQ(s.FolderContents(), Strings{"Level1(Clone)"});
    // The copy sits at the origin of the folder.
    EXPECT_EQ(s.folder->GetChild(0)->transform().localPosition().x, 0);
}

TEST(Restart, ReloadsTheRequestedLevelAfterTheCurrentOneAdvanced) {
    LevelScene s;
    // The keys go in after LevelScene's constructor, which makes the prefs store, and before
    // Start, so the controller comes up at level 5.
    PlayerPrefs::SetInt("currentLevel", 5);
    PlayerPrefs::SetInt("maxOpenedLevel", 5);
    s.BuiltIn(1, 6);
    s.Start(10);
    EventLog log;
    log.Watch(*s.controller);
    s.Seconds(1.2f);
    ASSERT_EQ(s.FolderContents(), Strings{"Level5(Clone)"});
    // Current level and loaded level now differ, 6 against 5. Restart must reload the level that
    // was last requested and leave the current one at 6, as the last two checks demand.
    s.controller->SetCurrentLevel(6);  // the win flow advances at once
    log.events.clear();

    s.controller->Restart();
    // No frame has been stepped since Restart, so these three events are raised inside the call
    // itself. A restarted level gives Restarted where a new one gives FirstStarted.
    EXPECT_EQ(log.events, (Strings{"LoadStarted", "PreStarted", "Restarted"}));
    // The whole-second pause and the loader's 0.5 s: a pause of 0.51 s would have finished by now.
    s.Seconds(1.45f);
    EXPECT_EQ(log.Count("Finished"), 0);
    // 87 frames have gone by and 6 more make 93, just past the 90 frames of the 1.5 s wait.
    s.Seconds(0.1f);

    EXPECT_EQ(log.events, (Strings{"LoadStarted", "PreStarted", "Restarted", "Finished"}));
    EXPECT_EQ(s.FolderContents(), Strings{"Level5(Clone)"});
    EXPECT_EQ(s.controller->CurrentLevel(), 6);
}

TEST(LoadLevel, FirstStartComesBeforePreStart) {
    LevelScene s;
    s.BuiltIn(1, 4);
    s.Start(10);
    // The first load has to finish before the log is attached. Otherwise its events would mix with
    // those of LoadLevel, and level 1 is what stands as the highest opened level when 4 is asked
    // for.
    s.Seconds(1.2f);
    EventLog log;
    log.Watch(*s.controller);
    s.controller->SetCurrentLevel(4);
    s.controller->LoadLevel(4);
    // The order differs from the scene's own first load, where PreStarted comes before
    // FirstStarted. Listeners cannot rely on one order for both ways in. All three events are
    // raised before LoadLevel returns.
    EXPECT_EQ(log.events, (Strings{"LoadStarted", "FirstStarted", "PreStarted"}));
    s.Seconds(1.7f);
    EXPECT_EQ(s.FolderContents(), Strings{"Level4(Clone)"});
    EXPECT_EQ(s.controller->MaxOpenedLevel(), 4);
}

// One stored level and the name of the object that must end up in the folder. The name's prefix,
// Level or Installed, tells which source the file was read from.
struct SourceCase {
    const char* name;
    int currentLevel;
    const char* placed;
};
class LoaderChoice : public ::testing::TestWithParam<SourceCase> {};

TEST_P(LoaderChoice, LevelsAboveTheBuiltInOnesComeFromInstalledContent) {
    LevelScene s;
    PlayerPrefs::SetInt("currentLevel", GetParam().currentLevel);
    // Both sources hold both levels, so either loader could succeed. Only the choice made by level
    // number decides what is placed, and a wrong choice shows up as the other prefix.
    s.BuiltIn(27, 28);
    s.Installed(27);
    s.Installed(28);
    s.Start(40);
    s.Seconds(1.2f);
    EXPECT_EQ(s.FolderContents(), Strings{GetParam().placed});
}

// The two cases sit on either side of the boundary: 27 is the last level taken from the built-in
// files, 28 the first taken from the installed ones.
INSTANTIATE_TEST_SUITE_P(Cases, LoaderChoice,
                         ::testing::Values(SourceCase{"BuiltInUpTo27", 27, "Level27(Clone)"},
                                           SourceCase{"DownloadedFrom28", 28, "Installed28(Clone)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DownloadUnfinished, Level22LoadsBuiltInAtOnceAndStartsTheDownload) {
    LevelScene s;
    PlayerPrefs::SetInt("currentLevel", 22);
    s.BuiltIn(22, 22);
    // The held loader only counts requests and does not end its pass by itself. The level being
    // placed therefore proves that a built-in level does not wait for the download, which is still
    // in progress at the end.
    s.Start(40, /*held=*/true);
    s.Seconds(1.2f);
    EXPECT_EQ(s.FolderContents(), Strings{"Level22(Clone)"});
    EXPECT_EQ(s.held().requests, 1);
    EXPECT_TRUE(s.held().LoadingInProcces());
}

TEST(DownloadUnfinished, Level28WaitsForTheEndOfTheDownload) {
    LevelScene s;
    PlayerPrefs::SetInt("currentLevel", 28);
    s.Installed(28);
    s.Start(40, /*held=*/true);
    EventLog log;
    log.Watch(*s.controller);
    // Far longer than the 1.01 s a normal load takes, so an empty folder here means the controller
    // is waiting for the content pass and is not merely slow.
    s.Seconds(3);
    EXPECT_TRUE(s.FolderContents().empty());
    EXPECT_EQ(log.Count("Finished"), 0);
    EXPECT_EQ(s.held().requests, 1);

    s.held().Finish();
    // Checked before another frame is stepped: ending the pass stores the flag at once.
    EXPECT_EQ(PlayerPrefs::GetInt("updateWasLoaded"), 1);
    // 36 frames cover the loader's 0.5 s but not a further 0.51 s pause, so the pause must not run
    // again once the content is there.
    s.Seconds(0.6f);
    EXPECT_EQ(s.FolderContents(), Strings{"Installed28(Clone)"});
    EXPECT_EQ(log.Count("Finished"), 1);
}

TEST(DownloadUnfinished, BelowLevel21NoDownloadStarts) {
    LevelScene s;
    PlayerPrefs::SetInt("currentLevel", 20);
    s.BuiltIn(20, 20);
    s.Start(40, /*held=*/true);
    s.Seconds(1.2f);
    EXPECT_EQ(s.FolderContents(), Strings{"Level20(Clone)"});
    // Level 22 with the same held loader makes one request; level 20 must make none, so the
    // download is put off until the player comes nearer to the levels that need it.
    EXPECT_EQ(s.held().requests, 0);
}

TEST(NoContentPackage, ALevelAbove27EndsThePassAndFindsNothingInstalled) {
    LevelScene s;
    PlayerPrefs::SetInt("currentLevel", 30);
    // Neither a held loader nor a package is given, so this is the plain BGContentLoader, which
    // has to end its pass without help. If it did not, the controller would wait for good.
    s.Start(40);
    EventLog log;
    log.Watch(*s.controller);
    s.Seconds(2);
    EXPECT_TRUE(s.content->UpdateFinishLoading());
    EXPECT_EQ(PlayerPrefs::GetInt("updateWasLoaded"), 1);
    EXPECT_EQ(log.Count("Finished"), 0);  // nothing to place: the level stays unloaded
}

TEST(LoadPrevLevel, AtLevelOneStaysAtOneAndReloadsIt) {
    LevelScene s;
    s.BuiltIn(1, 2);
    s.Start(5);
    EventLog log;
    log.Watch(*s.controller);
    s.Seconds(1.2f);
    // There is no level 0 to go back to, so both the real and the shown number must stop at 1 and
    // the level is loaded afresh.
    s.controller->LoadPrevLevel(true);
    s.Seconds(1.7f);
    EXPECT_EQ(s.controller->CurrentLevel(), 1);
    EXPECT_EQ(s.controller->FakeCurrentLevel(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("fakeCurrentLevel"), 1);
    // One finish from the scene's first load and one from the reload. The folder still holds a
    // single level because the old copy is removed or on its way out.
    EXPECT_EQ(log.Count("Finished"), 2);
    EXPECT_EQ(s.FolderContents(), Strings{"Level1(Clone)"});
}

TEST(LoadNextLevel, CountsTheShownNumberAndLoadsTheAdvancedLevel) {
    LevelScene s;
    s.BuiltIn(1, 2);
    s.Start(2);
    s.Seconds(1.2f);
    s.controller->SetMaxCompletedLevel(1);
    // LoadNextLevel loads the current level as it stands, so the caller moves it on first. The
    // call itself raises the shown number, here from 1 to 2.
    s.controller->SetCurrentLevel(2);
    s.controller->LoadNextLevel(false);
    s.Seconds(1.2f);
    EXPECT_EQ(s.FolderContents(), Strings{"Level2(Clone)"});
    EXPECT_EQ(PlayerPrefs::GetInt("fakeCurrentLevel"), 2);

    // Winning the last level starts the content over while the shown number keeps counting.
    s.controller->SetMaxCompletedLevel(2);
    // One past the scene's last level, which is 2. LoadNextLevel wraps to level 1 and counts one
    // finished game, while the shown number goes on to 3 and the highest opened level stays at 2.
    s.controller->SetCurrentLevel(3);
    s.controller->LoadNextLevel(false);
    s.Seconds(1.2f);
    EXPECT_EQ(s.FolderContents(), Strings{"Level1(Clone)"});
    EXPECT_EQ(s.controller->FakeCurrentLevel(), 3);
    EXPECT_EQ(s.controller->MaxOpenedLevel(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("GameEndCount"), 1);
}

TEST(GoToLevel, ShowsAndStoresTheChosenLevel) {
    LevelScene s;
    s.BuiltIn(1, 3);
    s.Start(3);
    s.Seconds(1.2f);
    s.controller->GoToLevel(3);
    s.Seconds(1.2f);
    EXPECT_EQ(s.FolderContents(), Strings{"Level3(Clone)"});
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("fakeCurrentLevel"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("maxOpenedLevel"), 3);
}

TEST(StartLevelOverride, StartsThereWithoutTouchingTheStore) {
    LevelScene s;
    s.BuiltIn(1, 4);
    GameLevelController::SetStartLevelOverride(4);
    s.Start(5);
    // The override is static and outlives the scene, so it is cleared for the tests that follow.
    // Clearing it before any frame is stepped also shows that the controller has taken it up by
    // the end of Start.
    GameLevelController::SetStartLevelOverride(0);
    s.Seconds(1.2f);
    EXPECT_EQ(s.FolderContents(), Strings{"Level4(Clone)"});
    EXPECT_EQ(s.controller->FakeCurrentLevel(), 4);
    // Level 4 is played and shown, yet no key is written, so the player's stored progress survives
    // a run with an override.
    EXPECT_FALSE(PlayerPrefs::HasKey("currentLevel"));
}

// A start level beyond the scene's last level would load a level that is not there: it is
// refused, naming the setting and the range, and the stored progress plays instead.
TEST(StartLevelOverride, BeyondTheLastLevelIsRefusedAndTheStoredProgressPlays) {
    std::vector<std::string> errors;
    int token = engine::Log::AddSink([&](engine::LogLevel level, std::string_view l) {
        // The sink is handed a view, so the text is copied into a string that can be checked after
        // the call.
        if (level == engine::LogLevel::Error) errors.emplace_back(l);
    });
    LevelScene s;
    PlayerPrefs::SetInt("currentLevel", 2);
    PlayerPrefs::SetInt("fakeCurrentLevel", 2);
    s.BuiltIn(1, 4);
    GameLevelController::SetStartLevelOverride(5);
    s.Start(4);
    GameLevelController::SetStartLevelOverride(0);
    s.Seconds(1.2f);
    // The sink refers to the local errors vector and must be gone before the ASSERT below, which
    // leaves the test early when it fails.
    engine::Log::RemoveSink(token);
    EXPECT_EQ(s.FolderContents(), Strings{"Level2(Clone)"});
    EXPECT_EQ(s.controller->FakeCurrentLevel(), 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("startLevel 5"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("1 to 4"), std::string::npos) << errors[0];
}

struct PlayCase {
    const char* name;
    float playAt;  // seconds after the scene starts; the load finishes at about 1.05 s
};
class LevelStarted : public ::testing::TestWithParam<PlayCase> {};

TEST_P(LevelStarted, FiresOnceWhenBothTheLoadAndPlayHaveHappened) {
    LevelScene s;
    s.BuiltIn(1, 1);
    s.Start(1);
    int started = 0;
    auto sub = s.starter->LevelStarted.Subscribe([&] { ++started; });
    s.Seconds(GetParam().playAt);
    s.starter->OnStartLevelBtnClicked();
    // Both cases run 90 frames in all, 30 + 60 or 78 + 12, so they differ only in whether Play
    // comes before or after the load's end.
    s.Seconds(1.5f - GetParam().playAt);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("levelStartCounter"), 1);

    // A new load needs a new Play.
    s.controller->Restart();
    // The restarted load ends after 1.5 s, within these 2 s. The count staying at 1 shows that the
    // earlier Play was used up; the StartLevel call that follows fires at once because the load is
    // already done.
    s.Seconds(2);
    EXPECT_EQ(started, 1);
    s.starter->StartLevel();
    EXPECT_EQ(started, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("levelStartCounter"), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelStarted,
                         ::testing::Values(PlayCase{"PlayBeforeTheLoadFinished", 0.5f},
                                           PlayCase{"PlayAfterTheLoadFinished", 1.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelStarted, PlayBeforeTheLoadFiresExactlyAtTheLoadFinish) {
    LevelScene s;
    s.BuiltIn(1, 1);
    s.Start(1);
    int started = 0, finished = 0, finishedAtStart = -1;
    auto sub = s.starter->LevelStarted.Subscribe([&] { ++started; finishedAtStart = finished; });
    // One frame lets the starter subscribe to the finish before the test does. With the order
    // reversed, finishedAtStart would be 1.
    s.Frames(1);
    auto fin = s.controller->OnLoadFinished().Subscribe([&] { ++finished; });
    s.starter->StartLevel();
    EXPECT_EQ(started, 0);
    s.Seconds(1.2f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finishedAtStart, 0);  // the starter heard the finish before this later listener
}

struct OverlayState {
    bool visual, pre, inProcess, end;
};
// activeSelf is each object's own flag, regardless of its parent, so a part can read as true while
// the visual above it is off.
OverlayState Read(const LevelLoaderView& v) {
    return {v.visual->activeSelf(), v.PreStartLoadingAnim->activeSelf(), v.loadingInProcess->activeSelf(),
            v.EndLoadingAnim->activeSelf()};
}
// EXPECT rather than ASSERT, so one failure reports all four flags, each with the moment it was
// read.
void ExpectState(const LevelLoaderView& v, OverlayState want, const char* when) {
    OverlayState got = Read(v);
    EXPECT_EQ(got.visual, want.visual) << when;
    EXPECT_EQ(got.pre, want.pre) << when;
    EXPECT_EQ(got.inProcess, want.inProcess) << when;
    EXPECT_EQ(got.end, want.end) << when;
}

TEST(LevelLoaderView, PreStartThroughTheLoadThenTheEndAnimationForOneSecond) {
    LevelScene s;
    s.BuiltIn(1, 1);
    LevelLoaderView* view = nullptr;
    s.Start(1, false, [&](engine::Scene& scene) {
        auto root = engine::GameObject::Create("LevelLoaderView");
        auto visual = engine::GameObject::Create("Visual");
        // The visual starts switched off so that the check right after Start proves the view
        // turned it on.
        visual->SetActive(false);
        view = &root->AddComponent<LevelLoaderView>();
        // Set before the root is attached, so the view already has its visual when it awakes. The
        // pointer is taken before std::move empties the owner.
        view->visual = visual.get();
        auto& world = s.engine->world();
        engine::GameObject& r = world.Attach(std::move(root), scene);
        engine::GameObject& v = world.Attach(std::move(visual), scene, &r);
        for (auto* part : {&view->PreStartLoadingAnim, &view->loadingInProcess, &view->EndLoadingAnim})
            *part = &world.CreateGameObject("Part", &v);
    });
    EXPECT_TRUE(view->visual->activeSelf());  // on when it awakes
    s.Seconds(0.5f);
    // 30 frames are 0.5 s, just inside the 0.51 s pause. The next 42 reach 1.2 s, after the load's
    // end at about 1.05 s, and 66 more reach 2.3 s, past the second that the end animation is
    // shown.
    ExpectState(*view, {true, true, false, false}, "during the pause");
    s.Seconds(0.7f);
    ExpectState(*view, {true, false, false, true}, "just loaded");
    s.Seconds(1.1f);
    // Hiding switches off only the visual; the end animation keeps its own flag until the next
    // load starts and resets the parts.
    ExpectState(*view, {false, false, false, true}, "a second later");

    s.controller->Restart();
    ExpectState(*view, {true, true, false, false}, "restarting");
}

TEST(LevelLoaderView, AQuickReloadKeepsTheOverlayUpUntilItsOwnLoadEnds) {
    LevelScene s;
    s.BuiltIn(1, 1);
    LevelLoaderView* view = nullptr;
    s.Start(1, false, [&](engine::Scene& scene) {
        auto& world = s.engine->world();
        auto root = engine::GameObject::Create("LevelLoaderView");
        view = &root->AddComponent<LevelLoaderView>();
        engine::GameObject& r = world.Attach(std::move(root), scene);
        view->visual = &world.CreateGameObject("Visual", &r);
        view->PreStartLoadingAnim = &world.CreateGameObject("Pre", &r);
        view->loadingInProcess = &world.CreateGameObject("InProcess", &r);
        view->EndLoadingAnim = &world.CreateGameObject("End", &r);
    });
    s.Seconds(1.2f);
    s.controller->Restart();  // within the second the end animation shows
    // The first load ended at about 1.05 s, so its hiding was due at about 2.05 s, and this step
    // reaches 2.2 s. The restarted load ends only at about 2.7 s, so a hide left over from the
    // first would take the overlay away too early.
    s.Seconds(1.0f);
    EXPECT_TRUE(view->visual->activeSelf());
}

}  // namespace

namespace {

struct ParseCase {
    const char* text;
    std::optional<int> level;
};
class TestPanelParse : public ::testing::TestWithParam<ParseCase> {};
TEST_P(TestPanelParse, OnlyAWholeIntegerCounts) { EXPECT_EQ(TestPanelUI::ParseLevel(GetParam().text), GetParam().level); }
// A negative number parses, so the range is not judged here. Trailing letters, empty text and a
// number too large for int all give nullopt rather than a partial or wrapped value.
INSTANTIATE_TEST_SUITE_P(Cases, TestPanelParse,
                         ::testing::Values(ParseCase{"12", 12}, ParseCase{"-3", -3}, ParseCase{"", std::nullopt},
                                           ParseCase{"7a", std::nullopt}, ParseCase{"abc", std::nullopt},
                                           ParseCase{"99999999999", std::nullopt}));

TEST(TestPanelUI, GoToLevelShowsTheTypedNumberAndTextIsIgnored) {
    LevelScene s;
    s.BuiltIn(1, 4);
    TestPanelUI* panel = nullptr;
    s.Start(4, false, [&](engine::Scene& scene) {
        auto& world = s.engine->world();
        auto root = engine::GameObject::Create("TestPanel");
        panel = &root->AddComponent<TestPanelUI>();
        engine::GameObject& r = world.Attach(std::move(root), scene);
        panel->levelIf = &world.CreateGameObject("Input", &r).AddComponent<engine::Text>();
        panel->levelTxt = &world.CreateGameObject("Label", &r).AddComponent<engine::Text>();
    });
    s.Seconds(1.2f);
    EXPECT_EQ(panel->levelTxt->text, "1");
    panel->levelIf->text = "three";
    panel->GoToLevel();
    // Text that is no number must leave the controller where it was, at level 1.
    EXPECT_EQ(s.controller->CurrentLevel(), 1);
    panel->levelIf->text = "3";
    panel->GoToLevel();
    s.Seconds(1.7f);
    EXPECT_EQ(s.controller->CurrentLevel(), 3);
    EXPECT_EQ(s.controller->FakeCurrentLevel(), 3);
    EXPECT_EQ(panel->levelTxt->text, "3");
    EXPECT_EQ(s.FolderContents(), Strings{"Level3(Clone)"});

    // The test does not move the current level itself here, so the button has to advance it from 3
    // to 4 as well as load it.
    panel->LoadNextLevelBtnClicked();
    s.Seconds(1.7f);
    EXPECT_EQ(s.FolderContents(), Strings{"Level4(Clone)"});
    EXPECT_EQ(s.controller->FakeCurrentLevel(), 4);
}

}  // namespace

namespace {

// A refused level is reported as failed, with the reader's line, instead of leaving the
// controller waiting; once the file is mended, loading it again places it.
TEST(RefusedLevel, IsReportedAsFailedAndALaterLoadOfTheMendedFileFinishes) {
    LevelScene s;
    s.BuiltIn(2, 3);
    // Layer 99 lies outside the allowed 0 to 31, so the file is found but refused by the reader.
    // Only level 1 is bad, and it is the one a fresh store starts with.
    testsupport::WriteFile(s.dir / "content" / "Levels" / "Level1.json", R"({"objects": [{"id": 1, "name": "L", "layer": 99}]})");
    s.Start(3);
    EventLog log;
    log.Watch(*s.controller);
    std::vector<std::string> failures;
    auto sub = s.controller->OnLoadFailed().Subscribe([&](const std::string& why) { failures.push_back(why); });

    s.Seconds(2);
    EXPECT_EQ(log.Count("Finished"), 0);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "Levels/Level1.json: object \"L\" (id 1), field layer: layer must be a whole number from 0 to 31");
    EXPECT_TRUE(s.FolderContents().empty());

    // Writes a good file over the refused one. The second load must read it from disk again
    // instead of remembering the failure, and the failure count stays at 1.
    s.BuiltIn(1, 1);
    s.controller->LoadCurrentLevel();
    s.Seconds(2);
    EXPECT_EQ(log.Count("Finished"), 1);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(s.FolderContents(), Strings{"Level1(Clone)"});
}

}  // namespace
