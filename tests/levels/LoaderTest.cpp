// The load sequence of both level loaders: empty the folder, a frame, the 0.5 s wait on scaled
// time, the copy, a frame, the report.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "levels/LevelLoaderPatchProvider.h"

using levelstest::LevelFile;
using Strings = std::vector<std::string>;

namespace {

// Runs each level loader in an engine over a temporary folder and checks the state frame by frame.
// LoaderScene writes one level file, builds the engine, the level folder object and the loader
// chosen by its flag, then listens to both load events. A test calls LoadLevel, moves time on with
// Frames, and reads the event counters and Contents(). BothLoaders repeats each test for both flag
// values, so the two loaders are held to the same timing and the same failures.
struct LoaderScene {
    testsupport::TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<Framework::InstalledContent> installed;
    engine::GameObject* folder = nullptr;
    Framework::LevelLoaderBase* loader = nullptr;
    int started = 0, finished = 0;
    Strings folderAtStart;
    engine::Subscription s1, s2;

    // The level file goes only into the root that belongs to the chosen loader, so a loader that
    // looked in the other root would find nothing to place.
    explicit LoaderScene(bool downloaded) {
        std::filesystem::create_directories(dir / "content" / "Levels");
        std::filesystem::create_directories(dir / "installed" / "Levels");
        testsupport::WriteFile(dir / (downloaded ? "installed" : "content") / "Levels" / "Level5.json", LevelFile("Level5"));
        engine = std::make_unique<engine::Engine>(std::vector<std::filesystem::path>{dir / "content"});
        installed = std::make_unique<Framework::InstalledContent>(engine->registry(), dir / "installed");
        engine->world().CompleteLoad(engine->world().CreateScene("Game"));
        folder = &engine->world().CreateGameObject(Framework::LevelLoaderBase::kLevelFolderName);
        auto& holder = engine->world().CreateGameObject("Loader");
        if (downloaded) loader = &holder.AddComponent<Framework::SGLevelPrefabLoader>();
        else loader = &holder.AddComponent<Framework::LevelPrefabLoader>();
        // The folder is read inside the handler because the new level is placed in it later; by
        // the time a test looks, the state at the start report is gone.
        s1 = loader->OnLoadStarted().Subscribe([this] {
            ++started;
            folderAtStart = Contents();
        });
        s2 = loader->OnLoadFinished().Subscribe([this] { ++finished; });
    }
    // The time scale is static and would carry over into the next test if one ended at zero. The
    // engine shuts down before the installed content is released, since that was built on the
    // engine's registry.
    ~LoaderScene() {
        engine::Time::SetTimeScale(1);
        engine->Shutdown();
        installed.reset();
    }
    Strings Contents() const {
        Strings names;
        // A child marked for destruction can still be in the list, so it is counted as gone here.
        for (auto& child : folder->children())
            if (!child->destroyPending()) names.push_back(child->name());
        return names;
    }
    void Frames(int n) {
        // At 1/60 s a step, the 0.5 s wait takes 30 frames.
        for (int i = 0; i < n; ++i) engine->Step(1.0f / 60);
    }
};

class BothLoaders : public ::testing::TestWithParam<bool> {};

TEST_P(BothLoaders, AnEmptyFolderStillWaitsAFrameThenHalfASecond) {
    LoaderScene s(GetParam());
    s.loader->LoadLevel(LevelLoaderPatchProvider(5));
    EXPECT_EQ(s.started, 0);
    s.Frames(1);
    EXPECT_EQ(s.started, 1);
    s.Frames(29);  // 0.483 s
    EXPECT_TRUE(s.Contents().empty());
    int more = 0;
    // Tries at most three more frames. A level that never appears leaves more at 3, which fails
    // the check below instead of looping forever.
    while (s.Contents().empty() && more < 3) {
        s.Frames(1);
        ++more;
    }
    EXPECT_LE(more, 2);  // 0.5 s after the started report, give or take the frame it lands in
    EXPECT_EQ(s.Contents(), Strings{"Level5(Clone)"});
    EXPECT_EQ(s.finished, 0);  // reported one frame after placing
    s.Frames(1);
    EXPECT_EQ(s.finished, 1);
}

TEST_P(BothLoaders, SeveralObjectsAreAllGoneBeforeTheNewLevelIsPlaced) {
    LoaderScene s(GetParam());
    for (const char* name : {"Old1", "Old2", "Old3"}) s.engine->world().CreateGameObject(name, s.folder);
    s.loader->LoadLevel(LevelLoaderPatchProvider(5));
    // 40 frames are 0.667 s: the first frame, about 30 for the wait, and a few to spare for the
    // report.
    s.Frames(40);
    EXPECT_TRUE(s.folderAtStart.empty());
    // childCount also counts children pending destruction, which Contents() leaves out, so this
    // shows the old objects have really left the folder.
    EXPECT_EQ(s.folder->childCount(), 1u);
    EXPECT_EQ(s.Contents(), Strings{"Level5(Clone)"});
    EXPECT_EQ(s.finished, 1);
}

TEST_P(BothLoaders, TheWaitStandsStillAtTimeScaleZero) {
    LoaderScene s(GetParam());
    s.loader->LoadLevel(LevelLoaderPatchProvider(5));
    // One frame brings the loader past its start report and into the wait, so the zero scale stops
    // the wait itself.
    s.Frames(1);
    engine::Time::SetTimeScale(0);
    // Two seconds of unscaled time, four times the wait.
    s.Frames(120);
    EXPECT_TRUE(s.Contents().empty());
    engine::Time::SetTimeScale(1);
    s.Frames(35);
    EXPECT_EQ(s.finished, 1);
}

TEST_P(BothLoaders, AMissingTemplatePlacesNothingAndNeverReports) {
    LoaderScene s(GetParam());
    std::vector<std::string> lines;
    // The sink writes to a local vector by reference, so it has to be removed before the test
    // returns.
    int token = engine::Log::AddSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    s.loader->LoadLevel(LevelLoaderPatchProvider(99));
    s.Frames(120);
    engine::Log::RemoveSink(token);
    // The start report comes even for a level that does not exist: it is raised before the
    // template is needed.
    EXPECT_EQ(s.started, 1);
    EXPECT_EQ(s.finished, 0);
    EXPECT_TRUE(s.Contents().empty());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](auto& l) { return l.find("Levels/Level99") != std::string::npos; }));
}

TEST_P(BothLoaders, BrokenContentIsReportedWithItsFileAndNotPlaced) {
    LoaderScene s(GetParam());
    // The JSON itself is well formed; only the component type is unknown. The file is written
    // after the engine is built and before LoadLevel asks for it.
    testsupport::WriteFile(s.dir / (GetParam() ? "installed" : "content") / "Levels" / "Level6.json",
                           R"({"objects": [{"id": 1, "name": "L", "components": [{"type": "NoSuchThing"}]}]})");
    std::vector<std::string> lines;
    int token = engine::Log::AddSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    s.loader->LoadLevel(LevelLoaderPatchProvider(6));
    s.Frames(60);
    engine::Log::RemoveSink(token);
    EXPECT_EQ(s.finished, 0);
    EXPECT_TRUE(s.Contents().empty());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](auto& l) {
        return l.find("Level6") != std::string::npos && l.find("NoSuchThing") != std::string::npos;
    }));
}

INSTANTIATE_TEST_SUITE_P(Loaders, BothLoaders, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Downloaded" : "BuiltIn"; });

}  // namespace
