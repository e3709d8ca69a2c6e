// Owns the loaded scenes and drives the component lifecycle: activation, Start, the per-frame
// walks and deferred destruction. Exceptions escaping a callback are logged and the walk goes on.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Scene.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the running engine (one at a time).
    static World& Current();
    static bool HasCurrent();

    Scene& CreateScene(std::string name);
    Scene* activeScene() const { return activeScene_; }
    // Returns false for a scene that is not loaded.
    bool SetActiveScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* FindScene(std::string_view name) const;
    // Runs the scene's disposers, destroys its objects at once and forgets the scene.
    void UnloadScene(Scene& scene);

    // A new live object in the active scene (or `parent`'s scene).
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Makes a detached tree live: a root of `scene`, or a child of `parent`; Awake and OnEnable
    // run for everything that is active.
    GameObject& Attach(std::unique_ptr<GameObject> root, Scene& scene, GameObject* parent = nullptr);

    // Marks a scene object or component for destruction at the end of the frame.
    static void Destroy(Object* object);
    void DestroyImmediate(Object* object);

    // Look-ups over every loaded scene.
    GameObject* Find(std::string_view name) const;  // active objects only
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Walks every object of every scene (inactive ones too) until `visit` returns true.
    void ForEachObject(const std::function<bool(GameObject&)>& visit) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject([&](GameObject& go) {
            if (!includeInactive && !go.activeInHierarchy()) return false;
            found = go.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        ForEachObject([&](GameObject& go) {
            if (includeInactive || go.activeInHierarchy())
                for (T* t : go.GetComponents<T>()) found.push_back(t);
            return false;
        });
        return found;
    }

    // Frame phases, called by the engine loop in this order.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Calls `body`, logging an escaping exception with the object's name and `what`.
    template <class F>
    static void SafeCall(const Object& who, std::string_view what, F&& body) {
        try {
            body();
        } catch (const std::exception& e) {
            LogException(who, what, e.what());
        } catch (...) {
            LogException(who, what, "unknown exception");
        }
    }
    static void LogException(const Object& who, std::string_view what, std::string_view message);
    // Raised with the logged line each time an error is caught at a component's boundary (the
    // game plays on), for a crash capture.
    static Event<const std::string&>& exceptionCaught();
    // Makes a scene whose roots have been attached live: Awake and OnEnable for all its objects.
    void CompleteLoad(Scene& scene);

    // Internal: GameObject and Component report lifecycle changes here.
    void OnComponentAdded(Component& component);
    void OnActiveChanged(GameObject& go, bool wasActiveInHierarchy);
    void OnEnabledChanged(Component& component);

private:
    void ActivateTree(GameObject& go);
    void DeactivateTree(GameObject& go);
    void ActivateComponent(Component& c);
    void TeardownTree(GameObject& go);
    void TeardownComponent(Component& c);
    void MarkDestroy(Object* object);
    void Compact();
    template <class F>
    void Walk(const char* what, F&& call);
    void RemoveBehaviour(Component& c);
    // A tree just moved under a new parent or scene: each object takes the scene and its active
    // state under its parent, in one walk.
    void AdoptTree(GameObject& go, Scene* scene);
    std::unique_ptr<GameObject> Extract(GameObject& go);
    friend class GameObject;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<Component*> behaviours_;  // live, awoken, non-transform components, by age; gaps are nullptr
    std::size_t vacantBehaviours_ = 0;
    int walking_ = 0;
    std::vector<ObjRef<Component>> pendingStart_;
    std::vector<Object*> pendingDestroy_;
    World* previous_ = nullptr;
};

}  // namespace engine
