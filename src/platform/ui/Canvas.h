// The root of a piece of screen-space UI, drawn over the world. A root canvas covers the whole
// screen: its rectangle is the screen divided by the scale its CanvasScaler asks for.
// Higher sortingOrder draws later and takes presses first.
#pragma once

#include "platform/core/Component.h"
#include "platform/scene/Fields.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    int sortingOrder = 0;
    // A nested canvas sorts by its own order only when this is set.
    bool overrideSorting = false;

    static void Describe(Fields<Canvas>& f) {
        f("sortingOrder", &Canvas::sortingOrder);
        f("overrideSorting", &Canvas::overrideSorting);
    }

    void Awake() override;
    void OnDestroy() override;
    bool isRootCanvas() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // Sizes and places a root canvas over the screen (done by every UI pass).
    void FitToScreen();
    RectTransform& rectTransform() const;
};

}  // namespace engine
