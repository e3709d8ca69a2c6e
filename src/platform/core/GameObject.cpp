/*
 * Keeps the object tree and its active flags consistent and tells the World about changes to live
 * objects. A parent owns its children and a scene its roots, so a move passes ownership through
 * World::Extract. Local state is changed first and the World is told afterwards, so its handlers
 * see the new state.
 */
#include "platform/core/GameObject.h"

#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    // Set up by hand because AddComponentInstance refuses a Transform; it takes index 0, which
    // ReplaceTransform relies on.
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of addition.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

std::unique_ptr<GameObject> GameObject::Create(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

bool GameObject::IsLive() const { return scene_ && scene_->isLoaded(); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent the flag stays false whatever activeSelf_ becomes, so the World
    // gets the old value to compare.
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (IsLive()) World::Current().OnActiveChanged(*this, was);
}

void GameObject::RefreshActiveInHierarchy() {
    // The parent's flag must already be current, hence the walk from the top down.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    if (component->IsTransform()) throw std::logic_error("a GameObject has exactly one Transform");
    component->gameObject_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (IsLive()) World::Current().OnComponentAdded(ref);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    // The values are copied while the old Transform exists; the assignment to components_[0]
    // destroys it, and pointers to it held elsewhere dangle.
    transform->CopyFrom(*transform_);
    transform->gameObject_ = this;
    Transform* raw = transform.get();
    components_[0] = std::move(transform);
    transform_ = raw;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the object own itself.
    if (parent && (parent == this || parent->IsChildOf(*this)))
        throw std::logic_error("SetParent would make " + name() + " its own ancestor");
    // Read before the move, while the old parent still determines the world values.
    Vector3 pos = transform_->position();
    Quaternion rot = transform_->rotation();
    Vector3 scale = transform_->lossyScale();
    bool wasLiveActive = IsLive() && activeInHierarchy_;

    World& world = World::Current();
    std::unique_ptr<GameObject> self = world.Extract(*this);
    Scene* scene = parent ? parent->scene_ : scene_;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else if (scene) {
        scene->roots_.push_back(std::move(self));
    } else {
        throw std::logic_error("SetParent(nullptr) on a detached object");
    }
    parent_ = parent;
    world.AdoptTree(*this, scene);

    if (worldPositionStays) {
        transform_->SetPosition(pos);
        transform_->SetRotation(rot);
        Vector3 ps = parent ? parent->transform().lossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 gives a local 3; a parent scale of 0 keeps
        // 6.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_->SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    bool nowLiveActive = IsLive() && activeInHierarchy_;
    // A move between two active live parents reports nothing.
    if (wasLiveActive != nowLiveActive) world.OnActiveChanged(*this, wasLiveActive);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        // "A/B" gives the part "A" and leaves "B"; without a slash, substr takes the whole rest.
        // An empty path returns this object.
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : node->children_)
            if (child->name() == part && !child->destroyPending_) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    // Starts at the parent, so an object is not a child of itself.
    for (const GameObject* g = parent_; g; g = g->parent_)
        if (g == &ancestor) return true;
    return false;
}

}  // namespace engine
