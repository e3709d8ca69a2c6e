/*
 * Turns changes in the object trees into component callbacks. Activation sends Awake once, then
 * OnEnable, and queues Start; the frame walks then reach components that are both started and
 * enabled. Callbacks may add, disable or destroy objects in the middle of a walk, so trees are
 * walked by index, flags are set before the call they guard, and removal from the behaviour list
 * leaves a null gap until no walk is running. Destroy only marks and queues; FlushDestroyed later
 * tears the objects down and frees them.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {
World* current = nullptr;
// Stands for a component that holds no slot in behaviours_.
constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
}  // namespace

// Worlds nest: the new one becomes current and remembers the one before, so they must be destroyed
// in reverse order of creation.
World::World() : previous_(current) { current = this; }

// Scenes go while this world is still current, so disposers and OnDestroy callbacks that ask for
// Current() reach it.
World::~World() {
    while (!scenes_.empty()) UnloadScene(*scenes_.back());
    current = previous_;
}

World& World::Current() {
    if (!current) throw std::logic_error("no engine world is running");
    return *current;
}

bool World::HasCurrent() { return current != nullptr; }

Scene& World::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), nextSceneHandle_++));
    Scene& scene = *scenes_.back();
    // The first scene becomes active even before it is loaded, which gives objects created
    // meanwhile a home; SetActiveScene would refuse it.
    if (!activeScene_) activeScene_ = &scene;
    return scene;
}

bool World::SetActiveScene(Scene& scene) {
    if (!scene.loaded_) return false;
    activeScene_ = &scene;
    return true;
}

Scene* World::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void World::CompleteLoad(Scene& scene) {
    if (scene.loaded_) return;
    // Set before any Awake runs: ForEachObject skips scenes that are not loaded, so look-ups made
    // from Awake would otherwise miss this one.
    scene.loaded_ = true;
    // Walk by index: an Awake may add roots to the scene.
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) {
        GameObject& root = *scene.roots_[i];
        if (root.activeInHierarchy_) ActivateTree(root);
    }
}

// The order matters: disposers, then teardown callbacks, then the objects' memory, then the
// attachments the objects may still use. The caller's reference is dangling once this returns.
void World::UnloadScene(Scene& scene) {
    for (auto it = scene.attachments_.rbegin(); it != scene.attachments_.rend(); ++it)
        if (it->dispose) {
            try {
                it->dispose();
            } catch (const std::exception& e) {
                Log::Error("Exception while unloading scene " + scene.name() + ": " + e.what());
            }
        }
    // Every tree is torn down before any is freed, so an OnDestroy can still touch objects under
    // another root.
    for (auto& root : scene.roots_) TeardownTree(*root);
    scene.roots_.clear();
    scene.attachments_.clear();
    scene.loaded_ = false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    // Taken out of the list first, so the scene outlives the erase and dies at the end of this
    // function. If it was the active one, the oldest remaining scene takes over.
    std::unique_ptr<Scene> doomed = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == doomed.get()) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

GameObject& World::CreateGameObject(std::string name, GameObject* parent) {
    Scene* scene = parent ? parent->scene_ : activeScene_;
    if (!scene) scene = &CreateScene("Untitled");
    return Attach(GameObject::Create(std::move(name)), *scene, parent);
}

// With a parent, `scene` must be the parent's own scene: the tree is marked with it either way,
// but is owned by the parent.
GameObject& World::Attach(std::unique_ptr<GameObject> root, Scene& scene, GameObject* parent) {
    GameObject& ref = *root;
    root->parent_ = parent;
    if (parent) parent->children_.push_back(std::move(root));
    else scene.roots_.push_back(std::move(root));
    // Activation reads the active state computed here, so adopting has to come first.
    AdoptTree(ref, &scene);
    if (ref.IsLive() && ref.activeInHierarchy_) ActivateTree(ref);
    return ref;
}

void World::AdoptTree(GameObject& go, Scene* scene) {
    go.scene_ = scene;
    // Parents are settled before children, which read the result. An object switched on under an
    // inactive parent comes out inactive.
    go.activeInHierarchy_ = go.activeSelf_ && (!go.parent_ || go.parent_->activeInHierarchy_);
    for (auto& child : go.children_) AdoptTree(*child, scene);
}

// Unlinks the object and hands over its ownership; dropping the result deletes the tree. The
// object must be in its parent's or scene's list, and its own parent_ and scene_ stay as they
// were.
std::unique_ptr<GameObject> World::Extract(GameObject& go) {
    auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &go; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

// On an inactive object the component waits; ActivateTree picks it up when the object is switched
// on.
void World::OnComponentAdded(Component& c) {
    if (c.gameObject_->activeInHierarchy_) ActivateComponent(c);
}

void World::OnActiveChanged(GameObject& go, bool wasActiveInHierarchy) {
    bool now = go.IsLive() && go.activeInHierarchy_;
    if (now == wasActiveInHierarchy) return;
    if (now) ActivateTree(go);
    else DeactivateTree(go);
}

void World::OnEnabledChanged(Component& c) {
    // Before Awake there is nothing to report: the first activation reads enabled_ itself and
    // sends OnEnable if it is set.
    if (!c.awoken_ || !c.gameObject_->activeInHierarchy_) return;
    if (c.enabled_ && !c.enableSent_) {
        ActivateComponent(c);
    } else if (!c.enabled_ && c.enableSent_) {
        // Cleared before the call, so an OnDisable that disables or destroys its component again
        // does not get a second one.
        c.enableSent_ = false;
        c.LiveChanged(*this, false);
        SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::ActivateTree(GameObject& go) {
    // The size is read again at each step because callbacks may add components. One already
    // activated when it was added is visited again here, and its flags make that visit do nothing.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        if (!go.activeInHierarchy_) return;  // an Awake or OnEnable turned the object off
        ActivateComponent(*go.components_[i]);
    }
    for (std::size_t i = 0; i < go.children_.size(); ++i) {
        if (!go.activeInHierarchy_) return;
        GameObject& child = *go.children_[i];
        // A child switched off itself stays asleep with everything below it.
        if (child.activeSelf_) ActivateTree(child);
    }
}

// Safe to repeat: awoken_ allows one Awake, enableSent_ pairs each OnEnable with one OnDisable,
// and queuedForStart_ keeps a component from being queued twice.
void World::ActivateComponent(Component& c) {
    if (c.destroyPending_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        if (!c.IsTransform()) {
            // The slot number lets removal find the entry without a search. It is taken before
            // Awake, so a component destroyed inside its own Awake can already give it up.
            c.behaviourIndex_ = behaviours_.size();
            behaviours_.push_back(&c);
        }
        SafeCall(c, "Awake", [&] { c.Awake(); });
        // Awake may have switched the object off. OnEnable and Start then wait for the next
        // activation, which skips Awake.
        if (!c.gameObject_->activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.enableSent_) {
        c.enableSent_ = true;
        c.LiveChanged(*this, true);
        SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
    }
    // A disabled component is queued too. If it is still disabled when the queue runs, it is
    // dropped from it, and enabling it later queues it again.
    if (!c.started_ && !c.queuedForStart_ && !c.IsTransform()) {
        c.queuedForStart_ = true;
        pendingStart_.emplace_back(&c);
    }
}

// Unlike activation, this does not stop if a callback switches the object back on.
void World::DeactivateTree(GameObject& go) {
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        ++c.deactivations_;
        if (c.enableSent_) {
            c.enableSent_ = false;
            c.LiveChanged(*this, false);
            SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
        }
    }
    for (std::size_t i = 0; i < go.children_.size(); ++i) {
        GameObject& child = *go.children_[i];
        // A child switched off itself was inactive already and has had its OnDisable.
        if (child.activeSelf_) DeactivateTree(child);
    }
}

// Empties the slot without shifting the others, since a running walk counts on their positions.
// With 10 slots the fifth gap changes nothing (10 > 10 fails); the sixth compacts the list to 4.
void World::RemoveBehaviour(Component& c) {
    if (c.behaviourIndex_ == kNoIndex) return;
    behaviours_[c.behaviourIndex_] = nullptr;
    c.behaviourIndex_ = kNoIndex;
    ++vacantBehaviours_;
    // Compacting on every removal made destroying a tree of n objects cost n walks of the list;
    // once the gaps are half of it, a compaction is paid for by the removals that made them. The
    // walks skip gaps and compact when they end, so a frame never walks more than this.
    if (walking_ == 0 && 2 * vacantBehaviours_ > behaviours_.size()) Compact();
}

// Slides the entries down over the gaps, keeping their order, and renumbers them. From [A, null,
// B], B moves from slot 2 to 1. Must not run during a walk, which would then skip or repeat
// entries.
void World::Compact() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        if (Component* c = behaviours_[i]) {
            c->behaviourIndex_ = out;
            behaviours_[out++] = c;
        }
    }
    behaviours_.resize(out);
    vacantBehaviours_ = 0;
}

// Sends the last callbacks without freeing anything: OnDisable only if OnEnable was sent,
// OnDestroy only if Awake ran.
void World::TeardownComponent(Component& c) {
    ++c.deactivations_;
    if (c.enableSent_) {
        c.enableSent_ = false;
        c.LiveChanged(*this, false);
        SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awoken_) SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
    RemoveBehaviour(c);
}

void World::TeardownTree(GameObject& go) {
    // Marked before the callbacks, so a Destroy of this object from one of them is ignored and
    // look-ups pass it by.
    go.destroyPending_ = true;
    for (std::size_t i = go.components_.size(); i-- > 0;) {
        Component& c = *go.components_[i];
        c.destroyPending_ = true;
        TeardownComponent(c);
    }
    for (std::size_t i = 0; i < go.children_.size(); ++i) TeardownTree(*go.children_[i]);
}

void World::Destroy(Object* object) {
    // Null returns before Current(), which throws when no world is running.
    if (!object) return;
    Current().MarkDestroy(object);
}

void World::MarkDestroy(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // A second request is dropped, so an object is queued once.
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->IsTransform()) throw std::logic_error("a Transform cannot be destroyed on its own");
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
    }
    pendingDestroy_.push_back(object);
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // The tree is still linked during teardown, so its callbacks can reach parent, siblings
        // and scene.
        TeardownTree(*go);
        if (go->parent_ || go->scene_) Extract(*go);  // the returned owner deletes the tree
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        c->destroyPending_ = true;
        TeardownComponent(*c);
        auto& list = c->gameObject_->components_;
        std::erase_if(list, [&](auto& p) { return p.get() == c; });
    }
}

void World::FlushDestroyed() {
    // Callbacks may destroy more objects; those form the next batch, and the loop runs until none
    // are left.
    while (!pendingDestroy_.empty()) {
        // Hold liveness cells, not pointers: destroying a parent destroys its marked children.
        std::vector<std::shared_ptr<Object*>> batch;
        batch.reserve(pendingDestroy_.size());
        for (Object* o : pendingDestroy_) batch.push_back(o->Cell());
        // Emptied before the batch runs, so requests made by its callbacks are kept for the next
        // round.
        pendingDestroy_.clear();
        for (auto& cell : batch) {
            Object* o = *cell;
            // The cell reads null once an earlier entry of the batch took this object with it.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                if (!go->scene_ && !go->parent_) {
                    Log::Warning("Destroy of the detached object " + go->name() + " ignored");
                    // The mark is removed so that the object can be used, and destroyed, after it
                    // is attached.
                    go->destroyPending_ = false;
                    continue;
                }
                DestroyImmediate(go);
            } else {
                DestroyImmediate(o);
            }
        }
    }
}

// A leading slash makes the name a path from a root: "/Hall/Door/Knob" looks for the root "Hall"
// and then "Door/Knob" below it. Roots sharing a name are tried in turn until one gives an active
// match. Without the slash, the first active object of that name wins, parents before their
// children.
GameObject* World::Find(std::string_view name) const {
    if (!name.empty() && name.front() == '/') {
        name.remove_prefix(1);
        auto slash = name.find('/');
        std::string_view rootName = name.substr(0, slash);
        for (auto& scene : scenes_)
            for (auto& root : scene->roots_)
                if (root->name() == rootName && !root->destroyPending_) {
                    GameObject* g = slash == std::string_view::npos ? root.get() : root->FindChild(name.substr(slash + 1));
                    if (g && g->activeInHierarchy_) return g;
                }
        return nullptr;
    }
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& go) {
        if (go.activeInHierarchy_ && go.name() == name) found = &go;
        return found != nullptr;
    });
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& go) {
        if (go.activeInHierarchy_ && go.tag_ == tag) found = &go;
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    ForEachObject([&](GameObject& go) {
        if (go.activeInHierarchy_ && go.tag_ == tag) found.push_back(&go);
        return false;
    });
    return found;
}

namespace {
bool VisitTree(GameObject& go, const std::function<bool(GameObject&)>& visit) {
    // An object marked for destruction hides its whole subtree, even children not marked yet.
    if (go.destroyPending()) return false;
    if (visit(go)) return true;
    for (std::size_t i = 0; i < go.childCount(); ++i)
        if (VisitTree(*go.GetChild(i), visit)) return true;
    return false;
}
}  // namespace

void World::ForEachObject(const std::function<bool(GameObject&)>& visit) const {
    for (auto& scene : scenes_) {
        if (!scene->loaded_) continue;
        for (std::size_t i = 0; i < scene->roots_.size(); ++i)
            if (VisitTree(*scene->roots_[i], visit)) return;
    }
}

// Visits the components in the order they awoke. Walks can nest, so walking_ is a count, and only
// the outermost one compacts. No compaction runs meanwhile, so the list cannot shrink below n.
template <class F>
void World::Walk(const char* what, F&& call) {
    ++walking_;
    // Entries added during the walk wait for the next frame; removed ones are nulled in place.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        // Both flags are read at the moment of the call, so a component disabled by an earlier one
        // in this walk is skipped.
        if (c && c->started_ && c->enableSent_) SafeCall(*c, what, [&] { call(*c); });
    }
    --walking_;
    if (walking_ == 0 && vacantBehaviours_ > 0) Compact();
}

void World::RunPendingStarts() {
    // Taken out whole: components queued by a Start wait for the next call.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (!c) continue;
        // Cleared even if Start is not sent now, or a disabled component could never be queued
        // again.
        c->queuedForStart_ = false;
        if (c->started_ || c->destroyPending_) continue;
        if (c->enableSent_) {
            // Set before the call, so a Start that throws is not run again.
            c->started_ = true;
            SafeCall(*c, "Start", [&] { c->Start(); });
        }
    }
}

void World::RunFixedUpdate() { Walk("FixedUpdate", [](Component& c) { c.FixedUpdate(); }); }
void World::RunUpdate() { Walk("Update", [](Component& c) { c.Update(); }); }
void World::RunLateUpdate() { Walk("LateUpdate", [](Component& c) { c.LateUpdate(); }); }

void World::SendApplicationPause(bool paused) {
    Walk("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}
void World::SendApplicationFocus(bool focused) {
    Walk("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}
void World::SendApplicationQuit() { Walk("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); }); }

void World::LogException(const Object& who, std::string_view what, std::string_view message) {
    // typeid on the reference gives the object's actual class, so the line names the component
    // type, as in "Exception in Door (Hinge).Update: ...".
    std::string type = TypeName(typeid(who));
    std::string line = "Exception in " + who.name() + " (" + type + ")." + std::string(what) + ": " + std::string(message);
    Log::Error(line);
    exceptionCaught()(line);
}

Event<const std::string&>& World::exceptionCaught() {
    // One event for all worlds, made on first use; its subscribers stay when a world goes.
    static Event<const std::string&> caught;
    return caught;
}

}  // namespace engine
