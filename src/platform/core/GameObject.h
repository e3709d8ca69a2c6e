// A scene object: name, tag, active flag, a place in the hierarchy, a Transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Object.h"

namespace engine {

// A node of the scene tree that owns its children and components and points back, without owning,
// to its parent, scene and Transform. Typed queries run ComponentCast over the components and skip
// those waiting to be destroyed; the searches below an object go depth first, itself before its
// children. The World, the Scene and the prefab classes are friends because they reach the private
// links directly. Component's own queries are defined at the end and forward here.
class Scene;
class Transform;

class GameObject final : public Object {
public:
    // A detached object: no scene, no lifecycle until it is attached (see World::Attach).
    static std::unique_ptr<GameObject> Create(std::string name);
    ~GameObject() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    // Attached to a loaded scene, so the lifecycle runs.
    bool IsLive() const;

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    // Throws std::out_of_range when `i` is not below childCount().
    GameObject* GetChild(std::size_t i) const { return children_.at(i).get(); }
    // This is the list itself, not a copy: adding or moving children while iterating over it
    // invalidates the iterators.
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Moves this object under `parent` (nullptr: a root of its scene).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Child by name path ("A/B/C"), inactive children included.
    GameObject* FindChild(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // The reference stays good after the move, since only ownership changes hands. On a live
        // object the World has heard of the component before this returns. A Transform type throws
        // std::logic_error.
        T& ref = *component;
        AddComponentInstance(std::move(component));
        return ref;
    }
    void AddComponentInstance(std::unique_ptr<Component> component);
    // Replaces the Transform with a derived kind (a rect transform), keeping its values.
    void ReplaceTransform(std::unique_ptr<Transform> transform);

    // In order of addition, with the Transform first. Adding a component during a walk may
    // reallocate the list.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        // The earliest added match wins.
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending()) result.push_back(t);
        return result;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Only a live object is refused for being inactive. In a detached tree the starting object
        // is searched even when switched off, and below it a child is skipped by its own
        // activeSelf_.
        if (!includeInactive && !activeInHierarchy_ && IsLive()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (includeInactive || child->activeSelf_)
                if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        // The whole walk appends to this one vector, so no list is built per child.
        CollectInChildren(result, includeInactive);
        return result;
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts with this object and ignores the active flags, so a match on an inactive ancestor
        // is returned too.
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    bool destroyPending() const { return destroyPending_; }

private:
    // Private, so code outside the friends gets an object only from Create, already held by a
    // unique_ptr.
    explicit GameObject(std::string name);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && IsLive() && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending()) out.push_back(t);
        for (auto& child : children_)
            if (includeInactive || child->activeSelf_) child->CollectInChildren(out, includeInactive);
    }
    // To be called after activeSelf_ or the parent's flag changes; it recomputes the whole
    // subtree.
    void RefreshActiveInHierarchy();

    friend class World;
    friend class Scene;
    friend class PrefabLoader;
    friend class PrefabReader;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Cached: true when this object and its ancestors are all switched on. With the parent off and
    // this object on, activeSelf_ is true and this is false.
    bool activeInHierarchy_ = true;
    // FindChild passes over an object with this set; component queries test the component's own
    // flag instead.
    bool destroyPending_ = false;
    // Null for a root and for a detached object.
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    // Points at components_[0] and must change together with it.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because Component.h only forward-declares GameObject, so code calling these needs
// this header. They dereference gameObject_, which is null until the component is added, so a
// component's constructor cannot use them.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
