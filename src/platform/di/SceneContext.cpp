/*
 * Builds one container for a scene at its root and forwards engine callbacks to it through a
 * driver component, which holds it weakly so that these calls do nothing once the container is
 * gone.
 */
#include "platform/di/SceneContext.h"

#include <stdexcept>

namespace di {

void SceneContext::SetupContainers() {
    engine::Scene* scene = gameObject().scene();
    if (!scene) throw std::logic_error("a scene root outside a scene");
    if (Container::Of(scene)) throw std::logic_error("a second composition root in scene " + scene->name());
    container_ = std::make_shared<Container>(*scene);
    std::weak_ptr<Container> weak = container_;
    // The callback captures a weak pointer, so it does not itself keep the container alive.
    scene->Attach<Container>(container_, [weak] {
        if (auto c = weak.lock()) c->Dispose();
    });
    gameObject().AddComponent<ContainerDriver>().SetContainer(container_);
    // Bindings go in before CreateComponents, because a component created there may ask for one
    // that was bound after it.
    InstallBindings(*container_);
    container_->CreateComponents();
}

void ContainerDriver::Update() {
    if (auto c = container_.lock()) c->SendFrame();
}
void ContainerDriver::FixedUpdate() {
    if (auto c = container_.lock()) c->SendFixedFrame();
}
void ContainerDriver::LateUpdate() {
    if (auto c = container_.lock()) c->SendLateFrame();
}
void ContainerDriver::OnApplicationFocus(bool focused) {
    if (auto c = container_.lock()) c->SendFocus(focused);
}
void ContainerDriver::OnApplicationPause(bool paused) {
    if (auto c = container_.lock()) c->SendPause(paused);
}
void ContainerDriver::OnApplicationQuit() {
    if (auto c = container_.lock()) c->SendQuit();
}

}  // namespace di
