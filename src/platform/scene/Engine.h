// The running engine: owns the clock, schedulers, resources, scenes and the frame loop.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Coroutines.h"
#include "platform/time/DelayedCalls.h"
#include "platform/time/Time.h"

namespace engine {

// Something that takes part in every frame without being a component (input, tweens, physics).
class IEngineSystem {
public:
    virtual ~IEngineSystem() = default;
    virtual void OnFixedStep() {}
    virtual void BeforeUpdate() {}
    virtual void AfterUpdate() {}
    virtual void AfterLateUpdate() {}
    virtual void EndOfFrame() {}
};

class Engine {
public:
    explicit Engine(std::vector<std::filesystem::path> contentRoots = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine& Current();
    static bool HasCurrent();

    ComponentRegistry& registry() { return registry_; }
    Time& time() { return time_; }
    DelayedCalls& delayedCalls() { return delayed_; }
    Coroutines& coroutines() { return coroutines_; }
    World& world() { return world_; }
    Resources& resources() { return resources_; }
    SceneManager& scenes() { return scenes_; }

    // Not owned; a system must be removed before it dies.
    void AddSystem(IEngineSystem* system) { systems_.push_back(system); }
    void RemoveSystem(IEngineSystem* system) { std::erase(systems_, system); }
    // A system that lives as long as the engine: destroyed after the scenes are unloaded and
    // before the rest of the engine, in reverse order of adoption.
    template <class T>
    T& AdoptSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        owned_.push_back(std::move(system));
        return ref;
    }

    // One frame of `unscaledSeconds`.
    void Step(float unscaledSeconds);
    void SendPause(bool paused) { world_.SendApplicationPause(paused); }
    void SendFocus(bool focused) { world_.SendApplicationFocus(focused); }
    // The application is closing: quit notifications, then every scene unloaded.
    void Shutdown();
    // A request by the game to close the application; the front end ends its loop at the
    // frame's end and shuts down as it would for the player.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    ComponentRegistry registry_;
    Time time_;
    DelayedCalls delayed_;
    Coroutines coroutines_;
    World world_;
    Resources resources_;
    SceneManager scenes_;
    std::vector<IEngineSystem*> systems_;
    Engine* previous_ = nullptr;
    std::vector<std::unique_ptr<IEngineSystem>> owned_;
    bool quitRequested_ = false;
};

// A live copy of `original` (a template or a live object) under `parent`, or in the active scene.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr, bool worldPositionStays = false);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent = nullptr);

}  // namespace engine
