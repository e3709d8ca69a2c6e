// Loads scene files by name, singly (replacing every open scene) or additively, at once or
// over several frames with a progress value; raises the loaded and active-changed notifications.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Resources.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // A failed load never completes; the error says why.
    const std::string& error() const { return error_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
};

class SceneManager {
public:
    SceneManager(World& world, Resources& resources, const ComponentRegistry& registry);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    static SceneManager& Current();

    // Applied at the end of the current frame, so that the caller's own scene is never torn down
    // under its feet. Bad content is logged and nothing changes.
    void LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    // Reads, builds and activates the scene over the coming frames.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string name);

    Scene* GetActiveScene() const { return world_.activeScene(); }
    bool SetActiveScene(Scene& scene);
    int sceneCount() const { return static_cast<int>(world_.scenes().size()); }

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene*, Scene&> activeSceneChanged;
    Event<const std::string&> sceneUnloaded;

    // The engine loop calls this once per frame, after the late update.
    void EndOfFrame();

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        bool unload = false;
        int stage = 0;
        std::string text;
        std::vector<std::unique_ptr<GameObject>> roots;
    };
    bool Advance(Pending& p);
    void Activate(Pending& p);
    void Unload(Scene& scene);

    World& world_;
    Resources& resources_;
    const ComponentRegistry& registry_;
    std::deque<Pending> pending_;
    SceneManager* previous_ = nullptr;
};

}  // namespace engine
