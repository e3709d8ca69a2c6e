// A piece of behaviour on a GameObject, called by the engine through its lifecycle.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Lifecycle, in the order the engine calls it.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Transforms are not driven by the frame loop.
    virtual bool IsTransform() const { return false; }

    // Components made at run time (one per catalogue element, one per level) have no designer
    // path to name them by; a scenario names such a one as `Type[KEY]` and this gives its KEY.
    // Empty means the component has no key.
    virtual std::string ScenarioKey() const { return {}; }

    // What a component registry last answered for this component's type, under the registry's
    // stamp: walks over the world ask it every frame, and the answer never changes while the
    // stamp holds. Only the registry reads or writes it.
    struct RegistryAnswer {
        std::uint64_t stamp = 0;
        const void* type = nullptr;
    };
    RegistryAnswer& registryAnswer() const { return registryAnswer_; }
    // A small number for this component's dynamic type, the same for every component of it.
    std::uint32_t dynamicTypeId() const {
        if (dynamicTypeId_ == kNoTypeId) dynamicTypeId_ = NumberOfType(typeid(*this));
        return dynamicTypeId_;
    }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyPending() const { return destroyPending_; }
    // Counts how often the component's object left the active hierarchy; routines started before
    // compare it to know they must end.
    unsigned deactivations() const { return deactivations_; }

protected:
    Component() = default;
    // For the engine's own kinds that keep a list of the live ones (enabled on an active object
    // of `world`) instead of walking the world for them: called as the component becomes live,
    // before OnEnable, and as it stops, before OnDisable (also when it is destroyed).
    virtual void LiveChanged(World& /*world*/, bool /*live*/) {}

private:
    friend class GameObject;
    friend class World;
    // Ordered to leave no padding: every component, a level's transforms among them, carries
    // these, and a smaller block is a smaller level to walk.
    unsigned deactivations_ = 0;
    GameObject* gameObject_ = nullptr;
    std::size_t behaviourIndex_ = static_cast<std::size_t>(-1);
    mutable RegistryAnswer registryAnswer_;
    static constexpr std::uint32_t kNoTypeId = 0xffffffffu;
    static std::uint32_t NumberOfType(const std::type_info& type);
    mutable std::uint32_t dynamicTypeId_ = kNoTypeId;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableSent_ = false;
    bool destroyPending_ = false;
    bool queuedForStart_ = false;
};

}  // namespace engine
