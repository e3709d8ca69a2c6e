// Something the UI draws in its rectangle and that can take presses (a raycast target).
#pragma once

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Fields.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into color when drawn; selectables tint their target graphic by state here.
    Color tint = Color::White();

    static void Describe(Fields<Graphic>& f) {
        f("color", &Graphic::color);
        f("raycastTarget", &Graphic::raycastTarget);
    }

    void Awake() override;
    void OnDestroy() override;
    RectTransform& rectTransform() const;
    // The nearest enabled canvas above or on the object, or nullptr outside any canvas.
    Canvas* canvas() const;
    // Appends what it shows; `alpha` is the product of the canvas groups above it.
    virtual void AppendDraw(DrawList& list, float alpha) = 0;

protected:
    // The quad of its rectangle, in screen pixels.
    void FillCorners(DrawItem& item);
    Color DrawnColor(float alpha) const;
};

}  // namespace engine
