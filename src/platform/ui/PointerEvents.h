// What the UI event system tells the objects under the pointer, and the interfaces a component
// implements to hear it. A handler is looked for on the object hit and then up its parents.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/ObjRef.h"

namespace engine {

class Graphic;

struct RaycastResult {
    ObjRef<GameObject> gameObject;
    ObjRef<Graphic> graphic;
    Vector2 screenPosition;
    // The canvas sorting order it was drawn with, then its place in that canvas's paint order.
    int sortingOrder = 0;
    int depth = 0;
};

struct PointerEventData {
    int pointerId = 0;
    int button = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object taking the press (the one with a down or click handler), and the one hovered.
    ObjRef<GameObject> pointerPress;
    ObjRef<GameObject> pointerEnter;
    ObjRef<GameObject> pointerDrag;
    bool dragging = false;
    int clickCount = 0;
    // Wheel steps this frame; y up (away from the player) is positive.
    Vector2 scrollDelta;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// A press and release over the same handler.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// Told at the press that a drag may follow (a scroll view stops its glide there).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// The mouse wheel turned over it.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine
