/*
 * Registers graphics with UiIndex from Awake to OnDestroy and gives subclasses what a DrawItem
 * needs: corners, final colour and the governing canvas.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiIndex.h"

namespace engine {

void Graphic::Awake() { UiIndex::Add(gameObject(), this); }
void Graphic::OnDestroy() { UiIndex::Remove(gameObject(), this); }

// Despite being const, this may swap the object's plain transform for a RectTransform.
RectTransform& Graphic::rectTransform() const { return EnsureRectTransform(gameObject()); }

// A disabled canvas is passed over and the search goes on upwards.
Canvas* Graphic::canvas() const {
    for (GameObject* g = &gameObject(); g; g = g->parent())
        for (Canvas* c : g->GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

void Graphic::FillCorners(DrawItem& item) {
    Vector3 c[4];
    rectTransform().GetWorldCorners(c);
    for (std::size_t i = 0; i < 4; ++i) item.corners[i] = {c[i].x, c[i].y};
}

Color Graphic::DrawnColor(float alpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

}  // namespace engine
