/*
 * Queues scene loads and unloads and carries them out in EndOfFrame, one Advance call per entry
 * per frame. A load reads its text in stage 0, builds its root objects in stage 1 and puts them
 * into the world in stage 2. A load without an AsyncOperation runs through all the stages in one
 * call; one with it returns after each, so it needs at least three frames.
 */
#include "platform/scene/SceneManager.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/scene/Prefab.h"

namespace engine {
namespace {
SceneManager* current = nullptr;
}

// Managers nest: each remembers the one that was current and its destructor puts that one back, so
// they must be destroyed in the reverse order of construction.
SceneManager::SceneManager(World& world, Resources& resources, const ComponentRegistry& registry)
    : world_(world), resources_(resources), registry_(registry), previous_(current) {
    current = this;
}

SceneManager::~SceneManager() { current = previous_; }

SceneManager& SceneManager::Current() {
    if (!current) throw std::logic_error("no scene manager is running");
    return *current;
}

void SceneManager::LoadScene(std::string name, LoadSceneMode mode) {
    pending_.push_back({std::move(name), mode, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({std::move(name), mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string name) {
    auto op = std::make_shared<AsyncOperation>();
    Pending p{std::move(name), LoadSceneMode::Additive, op};
    p.unload = true;
    pending_.push_back(std::move(p));
    return op;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    Scene* old = world_.activeScene();
    if (!world_.SetActiveScene(scene)) return false;
    // Choosing the scene that is already active succeeds but raises no event.
    if (old != &scene) activeSceneChanged.Invoke(old, scene);
    return true;
}

void SceneManager::Unload(Scene& scene) {
    // The name is copied first, because listeners get it after the scene has been unloaded.
    std::string name = scene.name();
    world_.UnloadScene(scene);
    sceneUnloaded.Invoke(name);
}

// One step of a load; returns true when the entry is finished (done or failed).
bool SceneManager::Advance(Pending& p) {
    auto fail = [&](const std::string& error) {
        Log::Error(error);
        if (p.op) p.op->error_ = error;
        return true;
    };
    if (p.unload) {
        // A name with no open scene still completes as done. The operation needs no null check
        // here, since only UnloadSceneAsync makes unload entries and it sets one.
        if (Scene* scene = world_.FindScene(p.name)) Unload(*scene);
        p.op->progress_ = 1;
        p.op->done_ = true;
        return true;
    }
    try {
        if (p.stage == 0) {
            auto text = resources_.ReadText("scenes/" + p.name);
            if (!text) return fail("Scene " + p.name + " was not found");
            p.text = std::move(*text);
            p.stage = 1;
            if (p.op) p.op->progress_ = 0.3f;
            if (p.op) return false;
        }
        if (p.stage == 1) {
            PrefabLoader loader(registry_, &resources_);
            p.roots = loader.BuildText(p.text, "scenes/" + p.name + ".json");
            p.text.clear();
            p.stage = 2;
            if (p.op) {
                p.op->progress_ = 0.9f;
                return false;
            }
        }
    } catch (const ContentError& e) {
        return fail(e.what());
    }
    // A held load stays in the queue at 0.9 and is asked again each frame, while other entries go
    // on.
    if (p.op && !p.op->allowSceneActivation) return false;
    Activate(p);
    if (p.op) {
        p.op->progress_ = 1;
        p.op->done_ = true;
    }
    return true;
}

void SceneManager::Activate(Pending& p) {
    // The open scenes go only here, after reading and building have succeeded, so a load that
    // failed earlier leaves them as they were.
    if (p.mode == LoadSceneMode::Single)
        while (!world_.scenes().empty()) Unload(*world_.scenes().back());
    Scene* old = world_.activeScene();
    Scene& scene = world_.CreateScene(p.name);
    for (auto& root : p.roots) world_.Attach(std::move(root), scene);
    p.roots.clear();
    world_.CompleteLoad(scene);
    if (p.mode == LoadSceneMode::Single || !old) {
        world_.SetActiveScene(scene);
        activeSceneChanged.Invoke(old, scene);
    }
    sceneLoaded.Invoke(scene, p.mode);
}

void SceneManager::EndOfFrame() {
    if (pending_.empty()) return;
    // Loads requested while these run wait for the next frame.
    std::size_t n = pending_.size();
    std::deque<Pending> keep;
    for (std::size_t i = 0; i < n; ++i) {
        Pending p = std::move(pending_.front());
        pending_.pop_front();
        if (!Advance(p)) keep.push_back(std::move(p));
    }
    // Unfinished entries return to the front from last to first, which keeps their order: A and B
    // kept, with C requested meanwhile, gives A, B, C.
    while (!keep.empty()) {
        pending_.push_front(std::move(keep.back()));
        keep.pop_back();
    }
}

}  // namespace engine
