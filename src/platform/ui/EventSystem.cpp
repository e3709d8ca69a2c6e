/*
 * Turns the polled pointer into hover, press, drag, click and scroll events for UI objects. Each
 * BeforeUpdate raycasts once at the pointer, updates hover, then runs Press, Drag and Release in
 * that order, and scrolling last. These steps share data_, which is also what the handlers
 * receive, and pressing_ links the frames of one press. Handlers may destroy objects, so the press
 * and drag targets are fetched again from data_ between events.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiWalk.h"

namespace engine {

namespace {
EventSystem* currentSystem = nullptr;

// Calls `call` on every enabled component of `go` implementing I, as a handler would be found.
template <class I, class F>
void Send(GameObject* go, F&& call) {
    if (!go) return;
    // The targets are collected before the first call, since a handler that adds or removes
    // components would disturb a loop over the live list. Whether a component is enabled is tested
    // only here.
    std::vector<ObjRef<Component>> targets;
    for (const auto& c : go->components())
        if (dynamic_cast<I*>(c.get()) && c->enabled() && !c->destroyPending()) targets.emplace_back(c.get());
    // A handler may destroy or deactivate the object; the ones after it are still reached
    // only while they live.
    for (const auto& ref : targets) {
        Component* c = ref.get();
        if (!c) continue;
        World::SafeCall(*c, "a pointer event", [&] { call(*dynamic_cast<I*>(c)); });
    }
}
}  // namespace

// Takes over as the current system and remembers the one before, which the destructor puts back if
// this one is still current.
EventSystem::EventSystem(Engine& engine) : engine_(engine), previous_(currentSystem) {
    currentSystem = this;
    engine_.AddSystem(this);
}

EventSystem::~EventSystem() {
    engine_.RemoveSystem(this);
    if (currentSystem == this) currentSystem = previous_;
}

EventSystem* EventSystem::current() { return currentSystem; }

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    if (!World::HasCurrent()) return hits;
    WalkUi(World::Current(), [&](const GraphicVisit& v) {
        if (!v.graphic->raycastTarget || !v.blocksRaycasts) return;
            // A mask keeps what it clips away from the pointer as well as from the eye.
        if (v.clipped && !v.clip.Contains(screenPoint)) return;
        if (!v.world.Covers(v.rect, screenPoint)) return;
        RaycastResult r;
        r.gameObject = &v.graphic->gameObject();
        r.graphic = v.graphic;
        r.screenPosition = screenPoint;
        r.sortingOrder = v.sortingOrder;
        r.depth = v.depth;
        hits.push_back(std::move(r));
    });
    // The topmost hit comes first, and BeforeUpdate uses only that one as the target. Sorting
    // order outweighs depth: order 1 at depth 2 beats order 0 at depth 9. Full ties keep the order
    // of the walk.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return hits;
}

// The first touch, or any id when there are no touches, is answered by the overload without an id.
// Another finger gets a raycast of its own, and an unknown id gives false.
bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    const auto& touches = InputState::Current().touches();
    if (touches.empty() || touches.front().fingerId == fingerId) return IsPointerOverGameObject();
    for (const Touch& t : touches)
        if (t.fingerId == fingerId) return !RaycastAll(t.position).empty();
    return false;
}

void EventSystem::BeforeUpdate() {
    InputState& input = InputState::Current();
    // The delta needs the previous frame's position, so it is taken before that is overwritten.
    data_.delta = input.position() - data_.position;
    data_.position = input.position();
    auto hits = RaycastAll(data_.position);
    data_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* now = hits.empty() ? nullptr : hits.front().gameObject.get();
    over_ = now;
    UpdateHover(now);

    if (input.buttonDown()) {
        lastPressHits_ = std::move(hits);
        Press();
    }
    if (pressing_ && input.buttonHeld()) Drag();
    // Coming after Press, this also ends a press whose button is already up in the same frame, so
    // a quick tap still gets its release and click.
    if (pressing_ && !input.buttonHeld()) Release();
    if (input.scroll() != 0) {
        data_.scrollDelta = {0, input.scroll()};
        if (GameObject* scroller = GetEventHandler<IScrollHandler>(now))
            Send<IScrollHandler>(scroller, [&](IScrollHandler& h) { h.OnScroll(data_); });
        // Cleared so that later events do not carry an old scroll amount.
        data_.scrollDelta = {};
    }
    input.SetPointerOverUi(static_cast<bool>(over_));
}

// Hover covers the hit object and all its parents, and only the differences between the old and
// new chains are reported. Moving from one child to its sibling sends an exit to the first and an
// enter to the second, while their common parent hears nothing. Exits run from the innermost
// object outwards, enters from the outermost inwards.
void EventSystem::UpdateHover(GameObject* now) {
    std::vector<ObjRef<GameObject>> chain;
    for (GameObject* g = now; g; g = g->parent()) chain.emplace_back(g);
    auto contains = [](const std::vector<ObjRef<GameObject>>& list, GameObject* g) {
        return std::any_of(list.begin(), list.end(), [g](const ObjRef<GameObject>& r) { return r.get() == g; });
    };
    std::vector<ObjRef<GameObject>> old = std::move(hovered_);
    hovered_ = chain;
    data_.pointerEnter = now;
    for (const auto& ref : old)
        if (GameObject* g = ref.get(); g && !contains(chain, g))
            Send<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (GameObject* g = it->get(); g && !contains(old, g))
            Send<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::Press() {
    pressing_ = true;
    GameObject* hit = data_.pointerCurrentRaycast.gameObject.get();
    data_.pressPosition = data_.position;
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;
    data_.dragging = false;
    data_.clickCount = 0;

    GameObject* downHandler = GetEventHandler<IPointerDownHandler>(hit);
    // A click handler is looked up only when nothing takes the pointer down. Since Release
    // compares against this object, a down handler on a different object than the click handler
    // prevents the click.
    GameObject* press = downHandler ? downHandler : GetEventHandler<IPointerClickHandler>(hit);
    data_.pointerPress = press;
    // Looked up separately from the press, so a list can be the drag target while a button inside
    // it is pressed.
    data_.pointerDrag = GetEventHandler<IDragHandler>(hit);
    lastPressHandler_ = press ? press : hit;
    if (downHandler) Send<IPointerDownHandler>(downHandler, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    if (GameObject* drag = data_.pointerDrag.get())
        Send<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Drag() {
    GameObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    if (!data_.dragging) {
        // Measured from where the press began, not per frame, so slow movement adds up: with a
        // threshold of 10, three moves of 4 in one direction start the drag on the third.
        if ((data_.position - data_.pressPosition).Magnitude() < dragThreshold) return;
        data_.dragging = true;
        // A drag taken by something else (a list scrolled from one of its buttons) ends the
        // press: the pressed object hears the pointer go up and gets no click.
        if (GameObject* press = data_.pointerPress.get(); press && press != drag) {
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            // With no press left, Release sends neither a second pointer up nor a click. When the
            // pressed object is itself the drag target, the press stays and can still end in a
            // click.
            data_.pointerPress = nullptr;
        }
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    }
    // A drag in progress stays silent on frames where the pointer rests.
    if (data_.delta == Vector2{}) return;
    if (GameObject* still = data_.pointerDrag.get())
        Send<IDragHandler>(still, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release() {
    pressing_ = false;
    GameObject* press = data_.pointerPress.get();
    if (press) Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // A click needs the release over the same handler the press went to.
    GameObject* hit = data_.pointerCurrentRaycast.gameObject.get();
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    // Fetched again because OnPointerUp may have destroyed the object or changed data_.
    press = data_.pointerPress.get();
    if (press && press == clickHandler) {
        data_.clickCount = 1;
        Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    // A drag target whose threshold was never reached got no begin event, so it gets no end event
    // either.
    if (GameObject* drag = data_.pointerDrag.get(); drag && data_.dragging)
        Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // Reset only after the handlers have run, so that they can still see whether this was a drag.
    data_.dragging = false;
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
}

}  // namespace engine
