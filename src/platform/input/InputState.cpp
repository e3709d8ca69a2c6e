/*
 * Turns feeding calls into a stable view for each frame. Pointer and touch calls join a queue,
 * BeginFrame applies them to the live values through Apply, then copies those into the values the
 * getters return. Edges and deltas come from comparing the new view with the previous one, so a
 * second BeginFrame in the same frame would erase them. Scrolling bypasses the queue and is
 * summed.
 */
#include "platform/input/InputState.h"

#include <algorithm>

namespace engine {

InputState* InputState::current_ = nullptr;

InputState& InputState::Current() {
    static InputState idle;
    return current_ ? *current_ : idle;
}

void InputState::Press(Vector2 position) {
    queue_.push_back({Pending::Kind::Press, position, {}});
    fed({FedInput::Kind::Press, position});
}
void InputState::Move(Vector2 position) {
    queue_.push_back({Pending::Kind::Move, position, {}});
    fed({FedInput::Kind::Move, position});
}
void InputState::Release(Vector2 position) {
    queue_.push_back({Pending::Kind::Release, position, {}});
    fed({FedInput::Kind::Release, position});
}
void InputState::Scroll(float delta) {
    pendingScroll_ += delta;
    fed({FedInput::Kind::Scroll, {}, delta});
}
void InputState::SetTouches(std::vector<TouchPoint> touches) {
    // Raised before the push, unlike in the other calls, because the move below empties the vector
    // the event points to. A handler that wants to keep the touches must copy them.
    fed({FedInput::Kind::Touches, {}, 0, &touches});
    queue_.push_back({Pending::Kind::Touches, {}, std::move(touches)});
}

bool InputState::Apply(const Pending& p, bool& toggled) {
    // The next held state is worked out before anything changes, so a refused entry leaves the
    // live values intact and can be tried again next frame.
    bool nextHeld = liveHeld_;
    switch (p.kind) {
        case Pending::Kind::Press: nextHeld = true; break;
        case Pending::Kind::Release: nextHeld = false; break;
        case Pending::Kind::Touches: nextHeld = !p.touches.empty(); break;
        case Pending::Kind::Move: break;
    }
    if (nextHeld != liveHeld_) {
        // A second flip in one frame would hide an edge from everyone polling this frame.
        if (toggled) return false;
        // Press, Move, Release queued together apply as Press and Move in one frame and Release in
        // the next; Press, Release, Press takes three frames.
        toggled = true;
    }
    switch (p.kind) {
        case Pending::Kind::Press:
            livePosition_ = p.position;
            if (mouseAsTouch_) liveFingers_ = {{0, p.position}};
            break;
        case Pending::Kind::Move:
            livePosition_ = p.position;
            // A hovering mouse moves the pointer but no finger.
            if (mouseAsTouch_ && liveHeld_ && !liveFingers_.empty()) liveFingers_.front().position = p.position;
            break;
        case Pending::Kind::Release:
            livePosition_ = p.position;
            if (mouseAsTouch_) liveFingers_.clear();
            break;
        case Pending::Kind::Touches:
            liveFingers_ = p.touches;
            // When the last finger lifts, the pointer stays where it was, so the release is seen
            // there.
            if (!liveFingers_.empty()) livePosition_ = liveFingers_.front().position;
            break;
    }
    liveHeld_ = nextHeld;
    return true;
}

void InputState::BeginFrame() {
    bool wasHeld = held_;
    Vector2 oldPosition = position_;
    std::vector<TouchPoint> oldFingers = std::move(frameFingers_);

    bool toggled = false;
    while (!queue_.empty() && Apply(queue_.front(), toggled)) queue_.pop_front();

    held_ = liveHeld_;
    down_ = held_ && !wasHeld;
    up_ = !held_ && wasHeld;
    position_ = livePosition_;
    positionDelta_ = position_ - oldPosition;
    // The whole sum goes to this frame, even when queued entries have to wait.
    scroll_ = pendingScroll_;
    pendingScroll_ = 0;
    frameFingers_ = liveFingers_;

    // Fingers keep the order they arrived in; a lifted finger shows once more as Ended.
    touches_.clear();
    // Fingers are matched by id: going from 1, 2 to 2, 3 lists 1 as Ended, 2 as Moved or
    // Stationary, and then 3 as Began.
    for (const TouchPoint& old : oldFingers) {
        auto now = std::find_if(frameFingers_.begin(), frameFingers_.end(),
                                [&](const TouchPoint& t) { return t.fingerId == old.fingerId; });
        if (now == frameFingers_.end()) {
            // A lifted finger has no new position, so it ends at its last one with a zero delta.
            touches_.push_back({old.fingerId, old.position, {}, TouchPhase::Ended});
        } else {
            Vector2 delta = now->position - old.position;
            touches_.push_back({old.fingerId, now->position, delta,
                                delta == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved});
        }
    }
    for (const TouchPoint& now : frameFingers_) {
        bool known = std::any_of(oldFingers.begin(), oldFingers.end(),
                                 [&](const TouchPoint& t) { return t.fingerId == now.fingerId; });
        if (!known) touches_.push_back({now.fingerId, now.position, {}, TouchPhase::Began});
    }
}

}  // namespace engine
