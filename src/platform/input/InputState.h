// The pointer and the fingers as the game sees them in one frame, fed between frames by a front
// end or the scenario runner. Edges (down, up, began, ended) last exactly one frame.
#pragma once

#include <deque>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// A finger resting on the screen, as a front end reports it.
struct TouchPoint {
    int fingerId = 0;
    Vector2 position;
};

// One feeding call, as a session recorder sees it.
struct FedInput {
    enum class Kind { Press, Move, Release, Scroll, Touches } kind;
    Vector2 position;
    float scroll = 0;
    const std::vector<TouchPoint>* touches = nullptr;
};

class InputState {
public:
    // The state the Input facade reads: the one made current last, or an idle default.
    static InputState& Current();

    // Feeding. Calls queue up and take effect at the start of the next frame, in order; a press
    // and a release queued for the same frame are split over two frames so neither edge is lost.
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    void Scroll(float delta);
    // Replaces every finger at once (multi-touch). The primary pointer follows the first finger.
    void SetTouches(std::vector<TouchPoint> touches);
    // Whether Press/Move/Release also show as finger 0 (a phone's view of a mouse). On by default.
    void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }

    // Raised by each feeding call as it is made, before the frame that applies it.
    Event<const FedInput&> fed;

    // Called by InputSystem once per frame, before any Update.
    void BeginFrame();

    bool buttonHeld() const { return held_; }
    bool buttonDown() const { return down_; }
    bool buttonUp() const { return up_; }
    Vector2 position() const { return position_; }
    Vector2 positionDelta() const { return positionDelta_; }
    float scroll() const { return scroll_; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool pendingInput() const { return !queue_.empty(); }

    // Written by the UI event system each frame: a UI raycast target lies under the pointer.
    bool pointerOverUi() const { return pointerOverUi_; }
    void SetPointerOverUi(bool over) { pointerOverUi_ = over; }

    InputState() = default;
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

private:
    struct Pending {
        enum class Kind { Press, Move, Release, Touches } kind;
        Vector2 position;
        std::vector<TouchPoint> touches;
    };
    // Applies one queued change to the live pointer; false when it must wait for the next frame.
    bool Apply(const Pending& p, bool& toggled);

    std::deque<Pending> queue_;
    float pendingScroll_ = 0;
    bool mouseAsTouch_ = true;

    // Live values, as of the last applied change.
    bool liveHeld_ = false;
    Vector2 livePosition_;
    std::vector<TouchPoint> liveFingers_;

    // The frame's view.
    bool held_ = false, down_ = false, up_ = false;
    Vector2 position_, positionDelta_;
    float scroll_ = 0;
    std::vector<TouchPoint> frameFingers_;
    std::vector<Touch> touches_;
    bool pointerOverUi_ = false;

    friend class InputSystem;
    static InputState* current_;
};

}  // namespace engine
