// Turns the pointer into UI events once per frame, after input and before any Update: a ray
// cast finds the topmost raycast target under the pointer (higher canvas sortingOrder first,
// then what is painted later), which gets enter/exit, down, up, click and drag, each sent to
// the first object from the hit upwards that handles it.
#pragma once

#include <vector>

#include "platform/scene/Engine.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class EventSystem final : public IEngineSystem {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The one made last, or nullptr.
    static EventSystem* current();

    // Every raycast target under a screen point, topmost first. Lays the UI out first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The first object from `go` upwards with an active, enabled component implementing I.
    template <class I>
    static GameObject* GetEventHandler(GameObject* go);

    // Whether a raycast target lay under the pointer when input was last processed.
    bool IsPointerOverGameObject() const { return static_cast<bool>(over_); }
    // The same for a finger by id; the primary finger is the pointer.
    bool IsPointerOverGameObject(int fingerId) const;

    // What the last press hit (topmost first) and the object that took it: for tools that must
    // say where a press went.
    const std::vector<RaycastResult>& lastPressHits() const { return lastPressHits_; }
    GameObject* lastPressHandler() const { return lastPressHandler_.get(); }

    // Pixels the pointer must travel while held before a drag begins.
    float dragThreshold = 10;

    void BeforeUpdate() override;

private:
    void UpdateHover(GameObject* now);
    void Press();
    void Release();
    void Drag();

    Engine& engine_;
    EventSystem* previous_;
    PointerEventData data_;
    ObjRef<GameObject> over_;
    std::vector<ObjRef<GameObject>> hovered_;  // the hover chain, hit object first
    std::vector<RaycastResult> lastPressHits_;
    ObjRef<GameObject> lastPressHandler_;
    bool pressing_ = false;
};

template <class I>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent()) {
        if (!g->activeInHierarchy()) continue;
        for (const auto& c : g->components())
            if (dynamic_cast<I*>(c.get()) && c->enabled() && !c->destroyPending()) return g;
    }
    return nullptr;
}

}  // namespace engine
