// The UI parts of each live object (canvases, groups, graphics, masks), kept as components wake and
// die, so the per-frame UI walk finds them without a type test per component.
#pragma once

#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectMask2D;

struct UiParts {
    std::vector<Canvas*> canvases;
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
    std::vector<RectMask2D*> masks;
};

class UiIndex {
public:
    // nullptr for an object without UI parts.
    static const UiParts* Find(const GameObject& go);
    static void Add(const GameObject& go, Canvas* c);
    static void Add(const GameObject& go, CanvasGroup* g);
    static void Add(const GameObject& go, Graphic* g);
    static void Add(const GameObject& go, RectMask2D* m);
    static void Remove(const GameObject& go, const void* part);
};

}  // namespace engine
