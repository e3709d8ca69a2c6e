/*
 * Checks how the game comes up, from small parts to the whole: the binding order of a main
 * context, the async loader with its view on a tiny scene written to disk, and the real host going
 * from preloader to game scene. Time moves only when a test steps the engine or the host, by a
 * sixtieth of a second, so loads and delays are counted in frames. The start-up tests share a
 * fixture with its own data directory and log capture, and each calls Start before its first
 * frame.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../../platform/core/TestSupport.h"
#include "GameHost.h"
#include "app/GameSceneStarter.h"
#include "framework/Frame/BaseMainContext.h"
#include "framework/Frame/ControllerAsyncLoader.h"
#include "framework/Frame/UpdateManager.h"
#include "platform/render/Screen.h"

using namespace engine;

namespace {

// Declares its phases in the opposite order of the one they must run in.
class ReversedContext : public Framework::BaseMainContext {
public:
    std::vector<std::string> phases;
    void BindCommands() override { phases.push_back("BindCommands"); }
    void BindControllers() override { phases.push_back("BindControllers"); }
    void BindModels() override { phases.push_back("BindModels"); }
    void BindManagers() override { phases.push_back("BindManagers"); }
    void BindView() override { phases.push_back("BindView"); }
    void BindComponents() override { phases.push_back("BindComponents"); }
    void BindConfigs() override { phases.push_back("BindConfigs"); }
};

TEST(BaseMainContext, BindPhasesRunInTheFixedOrderBeforeAnythingStarts) {
    enginetest::EngineFixture f;
    // Adding the component runs its Awake at once, so the phases are already recorded when the
    // reference comes back. No frame is stepped, which is why it has not started yet.
    auto& root = f.Make("Root").AddComponent<ReversedContext>();
    std::vector<std::string> expected = {"BindConfigs", "BindComponents", "BindView", "BindManagers",
                                         "BindModels", "BindControllers", "BindCommands"};
    EXPECT_EQ(root.phases, expected);  // already on Awake
    EXPECT_FALSE(root.started());
}

// A load of 0.9 already counts as complete: 0.45 / 0.9 shows as 0.5, while 0.95 / 0.9 is about
// 1.06 and is cut to 1.
struct ProgressCase {
    float load, shown;
};
class LoaderProgress : public ::testing::TestWithParam<ProgressCase> {};
TEST_P(LoaderProgress, ShownAsTheLoadProgressOverPointNineClamped) {
    EXPECT_FLOAT_EQ(Framework::Controllers::Loader::ControllerAsyncLoader::ShownProgress(GetParam().load), GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(Cases, LoaderProgress,
                         ::testing::Values(ProgressCase{0, 0}, ProgressCase{0.45f, 0.5f}, ProgressCase{0.9f, 1},
                                           ProgressCase{0.95f, 1}, ProgressCase{1, 1}));

// Keeps what it was shown where the test can read it after the view is gone.
class RecordingIndicator : public Framework::Views::BaseFloatValueView {
public:
    // Points to a vector owned by the test and must be set before the first value arrives, as the
    // setter writes through it directly.
    std::vector<float>* shown = nullptr;
    void SetNormalizedValue(float v) override { shown->push_back(v); }
};

TEST(ControllerAsyncLoader, ShowsTheViewPassesProgressAndHidesTheViewWhenDone) {
    // The process id keeps test processes that run at the same time out of each other's files.
    auto root = std::filesystem::temp_directory_path() / ("crossroads-loader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement, before the engine looks for it.
    std::ofstream(root / "scenes" / "Next.json") << R"({"objects": [{"id": 1, "name": "NextRoot"}]})";
    Engine engine({root});
    Scene& scene = engine.world().CreateScene("Current");
    engine.world().CompleteLoad(scene);
    std::vector<float> shown;
    auto& viewObject = engine.world().CreateGameObject("View");
    auto& view = viewObject.AddComponent<Framework::Views::LoaderView>();
    auto& indicator = engine.world().CreateGameObject("Bar", &viewObject).AddComponent<RecordingIndicator>();
    indicator.shown = &shown;
    // The loader reaches the bar through the view's list of indicators.
    view.loadingIndicators.emplace_back(&indicator);
    // Hidden first, so that finding it active after StartLoad proves the loader showed it.
    viewObject.SetActive(false);
    auto& loader = engine.world().CreateGameObject("Loader").AddComponent<Framework::Controllers::Loader::ControllerAsyncLoader>();
    loader.loadingView = &view;
    engine.Step(1.0f / 60);  // Start finds the progress listener on the view

    loader.StartLoad("Next", LoadSceneMode::Additive);
    // No step has run since StartLoad, so the view must appear within the call itself.
    EXPECT_TRUE(viewObject.activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);  // 0 only until the first step of the load
    // Ten frames are an upper bound for this small load, not its exact length.
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60);
    EXPECT_NE(engine.world().Find("NextRoot"), nullptr);
    EXPECT_FALSE(viewObject.activeSelf());
    ASSERT_FALSE(shown.empty());
    // Repeated values are allowed; progress must only never go back.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_FLOAT_EQ(shown.back(), 1.0f);
    std::filesystem::remove_all(root);
}

// The real start: the preloader scene from content, its loading view, then the game scene.
struct StartUp : ::testing::Test {
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("crossroads-startup-" + std::to_string(::getpid()));
    // Built before the host so that it also catches what the host logs while it is being
    // constructed.
    enginetest::LogCapture log;
    crossroads::GameHost host{{crossroads::DefaultContentDir(), data, {}}};
    ~StartUp() override {
        // Members are destroyed only after this body, so the host has to be shut down by hand
        // before the data directory it was given is deleted.
        host.Shutdown();
        std::filesystem::remove_all(data);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Step(1.0f / 60);
    }
    bool InGame() { return host.engine().world().FindScene("Game") != nullptr; }
};

TEST_F(StartUp, PreloaderShowsProgressUntilTheGameSceneReplacesIt) {
    host.Start();
    Frames(1);
    auto* view = host.engine().world().FindObjectOfType<Framework::Views::LoaderView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->gameObject().activeInHierarchy());
    // The cap of 20 frames turns a load that never ends into a failed assertion instead of a hang.
    for (int i = 0; i < 20 && !InGame(); ++i) Frames(1);
    ASSERT_TRUE(InGame());
    // The game scene takes the preloader's place; it is not added beside it.
    EXPECT_EQ(host.engine().world().FindScene("Preloader"), nullptr);
    EXPECT_TRUE(log.Contains("Загрузка началась"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(StartUp, InitAdRunsOneSecondAfterTheGameSceneStarterStarts) {
    host.Start();
    while (!InGame()) Frames(1);
    Frames(1);  // the starter's Start
    auto* starter = host.engine().world().FindObjectOfType<GameSceneStarter>();
    ASSERT_NE(starter, nullptr);
    EXPECT_TRUE(starter->IsInvoking("InitAd"));
    // At 60 frames a second, 58 frames after the starter's Start make about 0.97 s, just short of
    // the delay. The two frames that follow bring it to one second.
    Frames(58);
    EXPECT_FALSE(log.Contains("APPLOVIN: Инициализация началась"));
    Frames(2);
    EXPECT_TRUE(log.Contains("APPLOVIN: Инициализация началась"));
    EXPECT_NE(host.engine().world().FindObjectOfType<Framework::Managers::UpdateManager>(), nullptr);
}

// The game scene keeps the screen awake: the starter sets the never-sleep timeout when it starts,
// the preloader leaves the device's own.
TEST_F(StartUp, TheGameSceneStarterKeepsTheScreenAwake) {
    // The timeout belongs to the process, not to the host, so it is kept here and put back at the
    // end for the tests that run later.
    const int before = Screen::sleepTimeout();  // earlier runs in this process may have set it
    const int deviceTimeout = 120;
    Screen::SetSleepTimeout(deviceTimeout);
    host.Start();
    Frames(1);
    // Checked after a preloader frame, so the later change can only come from the game scene's
    // start.
    EXPECT_EQ(Screen::sleepTimeout(), deviceTimeout) << "set before the game scene";
    while (!InGame()) Frames(1);
    Frames(1);  // the starter's Start
    EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
    Screen::SetSleepTimeout(before);
}

}  // namespace
