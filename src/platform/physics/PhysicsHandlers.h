// What components implement to hear about trigger contacts and presses on their colliders.
// Trigger calls reach every component of both objects that implements the interface, with the
// other object's collider (so its tag can be read); a rigidbody's object hears its children's.
#pragma once

namespace engine {

class Collider;
class Collider2D;

class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

// The primary pointer pressed (and released) over the object's collider through the main
// camera, while not over the UI.
class IMouseHandler {
public:
    virtual ~IMouseHandler() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    // Released over the same collider it was pressed on.
    virtual void OnMouseUpAsButton() {}
};

}  // namespace engine
