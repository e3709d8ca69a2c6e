#include "levels/LevelLoaderBase.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefab.h"

namespace Framework {

void LevelLoaderBase::Awake() { levelFolder = engine::World::Current().Find(levelFolderName); }

void LevelLoaderBase::LoadLevel(const IPathProvider& _pathProvider) {
    StartCoroutine(ClearAndLoadLevelCorun(_pathProvider.GetPath()));
}

// One routine, not nested ones: each nested routine would cost a frame of its own.
engine::Routine LevelLoaderBase::ClearAndLoadLevelCorun(std::string path) {
    ClearLevelFolder();
    co_await engine::NextFrame{};
    onLoadStarted.Invoke();
    co_await engine::WaitSeconds{loadingDelay};
    // Without a template the level never reports ready: onLoadMissing or onLoadFailed said why.
    if (!PlaceLevel(path)) co_return;
    co_await engine::NextFrame{};
    onLoadFinished.Invoke();
}

void LevelLoaderBase::ClearLevelFolder() {
    if (engine::GameObject* folder = levelFolder.get())
        for (auto& child : folder->children()) engine::World::Destroy(child.get());
}

bool LevelLoaderBase::PlaceLevel(const std::string& path) {
    engine::GameObject* folder = levelFolder.get();
    if (!folder) {
        engine::Log::Error("LEVEL FOLDER MISSING " + levelFolderName);
        return false;
    }
    std::string refused;
    try {
        engine::GameObject* level = LoadTemplate(path);
        if (!level) {
            engine::Log::Warning("LEVEL NOT FOUND " + path);
            onLoadMissing.Invoke(path);
            return false;
        }
        engine::Instantiate(*level, engine::Vector3{0, 0, 0}, engine::Quaternion::Identity(), folder);
        return true;
    } catch (const engine::ContentError& e) {
        // Refused content is the player's dead end unless someone hears of it: the controller
        // shows it instead of waiting for a level that will never be placed.
        refused = e.what();
    }
    engine::Log::Error("LEVEL REFUSED " + refused);
    onLoadFailed.Invoke(refused);
    return false;
}

}  // namespace Framework
