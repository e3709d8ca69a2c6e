/*
 * Turns collider overlaps and pointer presses into calls on handler components. Step gathers this
 * world's live colliders, and Contacts tests them pair by pair, compares the result with the pairs
 * of the previous step to choose Enter, Stay or Exit, and tells both sides through Notify. The 2D
 * and 3D passes share these templates; the overloads of ShapeOf, Touch, Ignored and Call pick the
 * right types. Pointer runs apart from that and remembers the pressed object between frames.
 * Handlers can run any code, so their targets are held as ObjRefs and resolved again just before
 * use.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsHandlers.h"
#include "platform/render/Camera.h"

namespace engine {

namespace {

enum class Phase { Enter, Stay, Exit };

Shape2D ShapeOf(const Collider2D& c) { return c.WorldShape(); }
Shape3D ShapeOf(const Collider& c) { return c.WorldShape(); }
bool Touch(const Shape2D& a, const Shape2D& b) { return geometry::Overlap(a, b); }
bool Touch(const Shape3D& a, const Shape3D& b) { return geometry::Overlap(a, b); }
bool Ignored(const Collider2D& a, const Collider2D& b) {
    return Physics2D::GetIgnoreLayerCollision(a.gameObject().layer(), b.gameObject().layer());
}
bool Ignored(const Collider& a, const Collider& b) {
    return Physics::GetIgnoreLayerCollision(a.gameObject().layer(), b.gameObject().layer());
}

void Call(ITriggerHandler2D& h, Phase p, Collider2D& other) {
    if (p == Phase::Enter) h.OnTriggerEnter2D(other);
    else if (p == Phase::Stay) h.OnTriggerStay2D(other);
    else h.OnTriggerExit2D(other);
}
void Call(ITriggerHandler& h, Phase p, Collider& other) {
    if (p == Phase::Enter) h.OnTriggerEnter(other);
    else if (p == Phase::Stay) h.OnTriggerStay(other);
    else h.OnTriggerExit(other);
}

template <class C>
using HandlerOf = std::conditional_t<std::is_same_v<C, Collider2D>, ITriggerHandler2D, ITriggerHandler>;

// Tells `self`'s object (and its rigidbody's object) that it touches `other`.
template <class C>
void Notify(C& self, C& other, Phase phase) {
    std::vector<GameObject*> objects{&self.gameObject()};
    // The body may sit on another object than the collider; comparing addresses keeps a single
    // object from being told twice.
    if (auto* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
        objects.push_back(&body->gameObject());
    ObjRef<C> otherRef(&other);
    for (GameObject* go : objects) {
        std::vector<ObjRef<Component>> targets;
        // The handler interfaces are not bases of Component, so only a dynamic_cast can find them.
        // Unlike the mouse filter in Pointer, this one does not ask for enabled().
        for (const auto& c : go->components())
            if (dynamic_cast<HandlerOf<C>*>(c.get()) && !c->destroyPending()) targets.emplace_back(c.get());
        for (const auto& ref : targets) {
            // An earlier handler in this loop may have destroyed this component or the other
            // collider, so both are looked up again for each call.
            Component* c = ref.get();
            C* o = otherRef.get();
            if (!c || !o) continue;
            World::SafeCall(*c, "a trigger notification", [&] { Call(*dynamic_cast<HandlerOf<C>*>(c), phase, *o); });
        }
    }
}

template <class C, class Map>
void Contacts(const std::vector<C*>& colliders, Map& previous, bool sendStay) {
    struct Item {
        C* collider;
        decltype(ShapeOf(std::declval<const C&>())) shape;
        bool hasBody;
    };
    // Kept from step to step: a step with live colliders makes no allocation for them.
    static std::vector<Item> items;
    items.clear();
    // Shapes are taken once per pass, so all pairs are compared as the colliders stood at its
    // start.
    for (C* c : colliders) items.push_back({c, ShapeOf(*c), c->attachedRigidbody() != nullptr});

    Map current;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Starting at i + 1 visits each pair once: 4 colliders make 6 pairs. The overlap test
        // comes last, after the cheaper reasons to skip a pair.
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Item& a = items[i];
            const Item& b = items[j];
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (!a.hasBody && !b.hasBody) continue;
            // Parts of one object or one body never notify each other.
            if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
            // hasBody keeps two missing bodies from counting as the same one.
            if (a.hasBody && a.collider->attachedRigidbody() == b.collider->attachedRigidbody()) continue;
            if (Ignored(*a.collider, *b.collider)) continue;
            if (!Touch(a.shape, b.shape)) continue;
            int ia = a.collider->GetInstanceID(), ib = b.collider->GetInstanceID();
            // The smaller id goes first, so ids 9 and 4 give the key (4, 9) whatever their order
            // in the list. Without this, a lasting contact could look like an Exit and a new
            // Enter, since the live list changes order on removals.
            auto key = ia < ib ? std::make_pair(ia, ib) : std::make_pair(ib, ia);
            C* lo = ia < ib ? a.collider : b.collider;
            C* hi = ia < ib ? b.collider : a.collider;
            current.emplace(key, std::make_pair(ObjRef<C>(lo), ObjRef<C>(hi)));
        }
    }

    // Work out every notification before sending any: handlers may move or destroy things.
    std::vector<std::tuple<ObjRef<C>, ObjRef<C>, Phase>> sends;
    for (const auto& [key, refs] : current)
        sends.emplace_back(refs.first, refs.second, previous.contains(key) ? Phase::Stay : Phase::Enter);
    // A pair also ends when one of its colliders has dropped out of the live list, for example by
    // being disabled, not just when the two move apart.
    for (const auto& [key, refs] : previous)
        if (!current.contains(key)) sends.emplace_back(refs.first, refs.second, Phase::Exit);
    // Stored before any handler runs, so a Step called from a handler compares against this pass's
    // contacts.
    previous = std::move(current);

    for (auto& [a, b, phase] : sends) {
        if (phase == Phase::Stay && !sendStay) continue;
        // A destroyed collider leaves without a word; both sides must exist to be told.
        if (!a || !b) continue;
        Notify<C>(*a, *b, phase);
        // The first side's handlers may have destroyed either collider, hence the second check.
        if (a && b) Notify<C>(*b, *a, phase);
    }
}

// Marked for destruction, itself or an object above it: the world's walks skip it already.
bool Doomed(const Component& c) {
    if (c.destroyPending()) return true;
    for (const GameObject* g = &c.gameObject(); g; g = g->parent())
        if (g->destroyPending()) return true;
    return false;
}

template <class C>
const std::vector<C*>& LiveIn(const World& world, std::vector<C*>& out) {
    out.clear();
    // The live list is shared by all worlds, so entries of other worlds are left out here.
    for (const auto& e : LiveColliders<C>::All())
        if (e.world == &world && !Doomed(*e.collider)) out.push_back(e.collider);
    return out;
}

}  // namespace

// The destructor still uses the engine to unregister, so the engine must outlive this system.
PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) { engine_.AddSystem(this); }
PhysicsSystem::~PhysicsSystem() { engine_.RemoveSystem(this); }

void PhysicsSystem::Step() {
    Contacts<Collider2D>(LiveIn(engine_.world(), live2D_), contacts2D_, sendStay);
    // The 3D list is gathered after the 2D handlers have run, so what they enable, disable or move
    // already counts in this pass.
    Contacts<Collider>(LiveIn(engine_.world(), live3D_), contacts3D_, sendStay);
}

void PhysicsSystem::Pointer() {
    auto send = [](GameObject* go, void (IMouseHandler::*call)()) {
        if (!go) return;
        std::vector<ObjRef<Component>> targets;
        for (const auto& c : go->components())
            if (dynamic_cast<IMouseHandler*>(c.get()) && c->enabled() && !c->destroyPending()) targets.emplace_back(c.get());
        for (const auto& ref : targets)
            if (Component* c = ref.get())
                World::SafeCall(*c, "a mouse notification", [&] { (dynamic_cast<IMouseHandler*>(c)->*call)(); });
    };
    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    if (!down && !up) return;

    // The nearest collider of either kind under the pointer, through the camera that shows it:
    // the cameras at the point from the top down, each for the layers it is first to show.
    GameObject* under = nullptr;
    // Over the UI `under` stays null: a press there clears the remembered object, while a release
    // there still sends OnMouseUp to the pressed object but not OnMouseUpAsButton.
    if (!Input::pointerOverUi()) {
        Vector3 pointer = Input::mousePosition();
        for (const Camera::Pick& pick : Camera::AtPoint({pointer.x, pointer.y})) {
            const Camera& camera = *pick.camera;
            int mask = LayerMask::kDefaultRaycastLayers & pick.layers;
            Ray ray = camera.ScreenPointToRay(pointer);
            float reach = camera.farClipPlane - camera.nearClipPlane;
            float best = reach;
            RaycastHit hit3;
            if (Physics::Raycast(ray, hit3, reach, mask)) under = &hit3.collider->gameObject(), best = hit3.distance;
            auto hits2 = Physics2D::GetRayIntersectionAll(ray, reach, mask);
            // A 2D hit must be strictly nearer to win: at equal distance the 3D object stays,
            // while 2D at 4.9 beats 3D at 5.
            if (!hits2.empty() && (!under || hits2.front().distance < best)) under = &hits2.front().collider->gameObject();
            // The first camera with a hit ends the search, even if a later camera would find
            // something at a shorter distance.
            if (under) break;
        }
    }
    // Press is handled before release, so a click that starts and ends within one frame still
    // sends down, up and up-as-button in that order.
    if (down) {
        mousePressed_ = under;
        send(under, &IMouseHandler::OnMouseDown);
    }
    if (up) {
        GameObject* pressed = mousePressed_.get();
        // Cleared before the calls, so handlers of the release already see mousePressed() as null.
        mousePressed_ = nullptr;
        send(pressed, &IMouseHandler::OnMouseUp);
        if (pressed && pressed == under) send(pressed, &IMouseHandler::OnMouseUpAsButton);
    }
}

}  // namespace engine
