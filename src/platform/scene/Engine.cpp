/*
 * Drives the frame loop, tracks which engine is current and makes live copies of object trees. A
 * frame runs from the clock through pending starts, zero or more fixed steps, updates, delayed
 * calls, coroutines and late updates, then flushes destroyed objects; systems are called between
 * these stages. Both Instantiate overloads go through Current, so they throw when no engine
 * exists; they clone, place the copy while it is detached, then attach it.
 */
#include "platform/scene/Engine.h"

#include <stdexcept>

#include "platform/scene/Prefab.h"

namespace engine {
namespace {
// Each engine remembers the one that was current before it, so nested engines must be destroyed in
// reverse order of construction.
Engine* current = nullptr;
}

Engine::Engine(std::vector<std::filesystem::path> contentRoots)
    : resources_(registry_, std::move(contentRoots)), scenes_(world_, resources_, registry_), previous_(current) {
    RegisterEngineTypes(registry_);
    current = this;
}

Engine::~Engine() {
    Shutdown();
    while (!owned_.empty()) owned_.pop_back();
    current = previous_;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::Step(float unscaledSeconds) {
    time_.BeginFrame(unscaledSeconds);
    world_.RunPendingStarts();
    while (time_.NextFixedStep()) {
        world_.RunFixedUpdate();
        // Indexing stays valid if a callback adds a system and the vector reallocates; the
        // newcomer is then reached in the same pass.
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep();
    }
    time_.EndFixedSteps();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeUpdate();
    world_.RunUpdate();
    delayed_.Tick();
    coroutines_.Tick();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
    world_.RunLateUpdate();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterLateUpdate();
    scenes_.EndOfFrame();
    world_.FlushDestroyed();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame();
}

void Engine::Shutdown() {
    // With no scene loaded nothing is sent, so the destructor repeats no quit notification after
    // an explicit shutdown.
    if (world_.scenes().empty()) return;
    world_.SendApplicationQuit();
    while (!world_.scenes().empty()) world_.UnloadScene(*world_.scenes().back());
}

namespace {
std::unique_ptr<GameObject> MakeCopy(Engine& engine, const GameObject& original) {
    std::unique_ptr<GameObject> copy = CloneTree(original, engine.registry());
    copy->SetName(original.name() + "(Clone)");
    return copy;
}

GameObject& AttachCopy(Engine& engine, std::unique_ptr<GameObject> copy, GameObject* parent) {
    Scene* scene = parent ? parent->scene() : engine.world().activeScene();
    if (!scene) scene = &engine.world().CreateScene("Untitled");
    return engine.world().Attach(std::move(copy), *scene, parent);
}
}  // namespace

GameObject& Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
    Engine& engine = Engine::Current();
    auto copy = MakeCopy(engine, original);
    // A template keeps its local values even with the flag set. For a live original at x = 12 and
    // an unrotated, unscaled parent at x = 10, the copy gets local x = 2; scale is not adjusted.
    if (worldPositionStays && original.IsLive()) {
        Vector3 p = original.transform().position();
        Quaternion r = original.transform().rotation();
        copy->transform().SetLocalPosition(parent ? parent->transform().InverseTransformPoint(p) : p);
        copy->transform().SetLocalRotation(parent ? parent->transform().rotation().Inverse() * r : r);
    }
    return AttachCopy(engine, std::move(copy), parent);
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent) {
    // Placed before attaching, so that Awake already sees the final position.
    Engine& engine = Engine::Current();
    auto copy = MakeCopy(engine, original);
    copy->transform().SetLocalPosition(parent ? parent->transform().InverseTransformPoint(position) : position);
    copy->transform().SetLocalRotation(parent ? parent->transform().rotation().Inverse() * rotation : rotation);
    return AttachCopy(engine, std::move(copy), parent);
}

}  // namespace engine
