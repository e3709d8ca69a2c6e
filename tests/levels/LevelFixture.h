// A game scene reduced to what the level classes need: its container with the level rows, the
// level folder, the controller, the starter and a content loader, over a fresh data dir and a
// content folder the test fills; stepped at a fixed 60 Hz.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/TempDir.h"
#include "framework/Frame/BaseMainContext.h"
#include "levels/BGContentLoader.h"
#include "levels/GameEndCounter.h"
#include "levels/GameLevelController.h"
#include "levels/InstalledContent.h"
#include "levels/LevelPrefabLoader.h"
#include "levels/LevelStartCounter.h"
#include "levels/LevelStarter.h"
#include "levels/RegisterLevelTypes.h"
#include "levels/SGLevelPrefabLoader.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace levelstest {

class LevelsContext : public Framework::BaseMainContext {
public:
    engine::ObjRef<GameLevelController> gameLevelController;
    engine::ObjRef<LevelStarter> levelStarter;
    std::function<void(di::Container&)> extraBindings;

    void BindManagers() override {
        Container().BindNewComponent<Framework::LevelPrefabLoader>();
        Container().BindNewComponent<Framework::SGLevelPrefabLoader>();
        Container().BindNewComponent<GameEndCounter>();
        Container().BindInstance<GameLevelController>(gameLevelController.get());
    }
    void BindControllers() override {
        Container().BindInstance<LevelStarter>(levelStarter.get());
        Container().BindNewComponent<LevelStartCounter>();
        if (extraBindings) extraBindings(Container());
    }
};

// The content package as the tests drive it: each request waits for the test's answer.
struct FakePackage : ContentPackage {
    int infoRequests = 0, updates = 0, loads = 0;
    std::string installed{engine::content::PackageLoader::kEmptyVersion};
    std::function<void(Info)> pending;
    engine::Event<> workEnd;
    engine::Event<const engine::content::PackageError&> error;

    void RequestUpdateInfo(std::function<void(Info)> done) override {
        ++infoRequests;
        pending = std::move(done);
    }
    void UpdateContent() override { ++updates; }
    void Load() override { ++loads; }
    std::string InstalledVersion() const override { return installed; }
    engine::Event<>& OnWorkEnd() override { return workEnd; }
    engine::Event<const engine::content::PackageError&>& OnError() override { return error; }

    // Answers the request that waits; nothing means "no connection".
    void Answer(Info info) {
        ASSERT_TRUE(pending) << "no update-information request waits";
        auto done = std::move(pending);
        pending = nullptr;
        done(std::move(info));
    }
    static Info Status(engine::content::UpdateStatus status) {
        engine::content::UpdateInfo i;
        i.status = status;
        return i;
    }
    void Fail(const std::string& message) { error.Invoke(engine::content::PackageError{message, ""}); }
};

class PackagedContentLoader : public BGContentLoader {
public:
    FakePackage* fake = nullptr;

protected:
    ContentPackage& Package() override { return *fake; }
};

// A content pass that ends only when the test says so.
class HeldContentLoader : public BGContentLoader {
public:
    int requests = 0;
    void Finish() { LoadingWorkEnd(); }

protected:
    void RequestUpdate() override { ++requests; }
};

inline std::string LevelFile(const std::string& rootName) {
    return R"({"objects": [{"id": 1, "name": ")" + rootName + R"(", "tag": "Level"},
                           {"id": 2, "name": "Hero", "tag": "Hero", "parent": 1}]})";
}

struct LevelScene {
    testsupport::TempDir dir;
    std::unique_ptr<engine::PrefsStore> prefs;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<Framework::InstalledContent> installed;
    engine::GameObject* folder = nullptr;
    GameLevelController* controller = nullptr;
    LevelStarter* starter = nullptr;
    BGContentLoader* content = nullptr;
    LevelsContext* context = nullptr;
    // Set before Start: the content loader works with this package.
    FakePackage* package = nullptr;

    LevelScene() {
        std::filesystem::create_directories(dir / "content" / "Levels");
        std::filesystem::create_directories(dir / "installed" / "Levels");
        prefs = std::make_unique<engine::PrefsStore>(engine::PrefsStore::FileIn(dir.path()));
    }
    ~LevelScene() {
        if (engine) engine->Shutdown();
        installed.reset();
        engine.reset();
        prefs.reset();
    }

    // Built-in levels 1..n, each a root named "Level<N>" holding a hero.
    void BuiltIn(int from, int to) {
        for (int n = from; n <= to; ++n)
            testsupport::WriteFile(dir / "content" / "Levels" / ("Level" + std::to_string(n) + ".json"),
                                   LevelFile("Level" + std::to_string(n)));
    }
    void Installed(int n) {
        testsupport::WriteFile(dir / "installed" / "Levels" / ("Level" + std::to_string(n) + ".json"),
                               LevelFile("Installed" + std::to_string(n)));
    }

    // Builds and starts the scene; `held` puts a content loader in it whose passes wait.
    void Start(int maxLevel, bool held = false, std::function<void(engine::Scene&)> more = {},
               std::function<void(di::Container&)> extraBindings = {}) {
        engine = std::make_unique<engine::Engine>(std::vector<std::filesystem::path>{dir / "content"});
        RegisterLevelTypes(engine->registry());
        installed = std::make_unique<Framework::InstalledContent>(engine->registry(), dir / "installed");
        engine::Scene& scene = engine->world().CreateScene("Game");
        engine->world().CompleteLoad(scene);

        if (more) more(scene);
        // The scene's own objects first; the root's container is made when it awakes, last.
        auto root = engine::GameObject::Create("GameSceneContext");
        auto& ctx = root->AddComponent<LevelsContext>();
        folder = &engine->world().Attach(engine::GameObject::Create(Framework::LevelLoaderBase::kLevelFolderName), scene);
        auto controllerObject = engine::GameObject::Create("GameLevelController");
        controller = &controllerObject->AddComponent<GameLevelController>();
        controller->maxLevel = maxLevel;
        starter = &controllerObject->AddComponent<LevelStarter>();
        if (held) {
            content = &controllerObject->AddComponent<HeldContentLoader>();
        } else if (package) {
            auto& packaged = controllerObject->AddComponent<PackagedContentLoader>();
            packaged.fake = package;
            content = &packaged;
        } else {
            content = &controllerObject->AddComponent<BGContentLoader>();
        }
        engine->world().Attach(std::move(controllerObject), scene);
        ctx.gameLevelController = controller;
        ctx.levelStarter = starter;
        ctx.extraBindings = std::move(extraBindings);
        context = &ctx;
        engine->world().Attach(std::move(root), scene);
    }

    HeldContentLoader& held() { return *static_cast<HeldContentLoader*>(content); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0f / 60);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    // Names of the objects in the level folder that are not on their way out.
    std::vector<std::string> FolderContents() const {
        std::vector<std::string> names;
        for (auto& child : folder->children())
            if (!child->destroyPending()) names.push_back(child->name());
        return names;
    }
};

// Records the controller's lifecycle events in the order they arrive.
struct EventLog {
    std::vector<std::string> events;
    int openedDuringFirstStart = -1;
    std::vector<engine::Subscription> subs;

    void Watch(GameLevelController& c) {
        subs.push_back(c.OnLoadStarted().Subscribe([this] { events.push_back("LoadStarted"); }));
        subs.push_back(c.OnLoadPreStarted().Subscribe([this] { events.push_back("PreStarted"); }));
        subs.push_back(c.OnLevelFirstStarted().Subscribe([this, &c] {
            events.push_back("FirstStarted");
            openedDuringFirstStart = c.MaxOpenedLevel();
        }));
        subs.push_back(c.OnLoadFinished().Subscribe([this] { events.push_back("Finished"); }));
        subs.push_back(c.OnLevelRestarted().Subscribe([this] { events.push_back("Restarted"); }));
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
};

}  // namespace levelstest
