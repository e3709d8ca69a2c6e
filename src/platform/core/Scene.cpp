/*
 * Lists a scene's roots and stores untyped attachments, whose null type keeps Find from returning
 * them.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace engine {

// Defined here because deleting the roots needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> result;
    result.reserve(roots_.size());
    for (auto& r : roots_)
        if (!r->destroyPending()) result.push_back(r.get());
    return result;
}

void Scene::Attach(std::shared_ptr<void> item, std::function<void()> dispose) {
    attachments_.push_back({std::move(item), std::move(dispose), nullptr});
}

}  // namespace engine
