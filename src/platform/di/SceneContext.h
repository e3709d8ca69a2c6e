// The composition root of a scene: makes the scene's container when it awakes, before any other
// component of the scene starts, and lets the container go when the scene does.
#pragma once

#include <memory>

#include "platform/di/Container.h"
#include "platform/time/Behaviour.h"

namespace di {

class SceneContext : public engine::Behaviour {
public:
    void Awake() override { SetupContainers(); }
    void Start() override { Init(); }

    // Creates the container, attaches it to the scene (disposed when the scene unloads), adds the
    // notification driver, fills the container through InstallBindings, then creates the new
    // scene components it binds.
    virtual void SetupContainers();
    virtual void Init() {}

    Container& container() { return *container_; }

protected:
    virtual void InstallBindings(Container& container) = 0;

private:
    std::shared_ptr<Container> container_;
};

// Forwards the engine's frame and application notifications to the container.
class ContainerDriver : public engine::Behaviour {
public:
    void SetContainer(std::weak_ptr<Container> container) { container_ = std::move(container); }
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    std::weak_ptr<Container> container_;
};

}  // namespace di
