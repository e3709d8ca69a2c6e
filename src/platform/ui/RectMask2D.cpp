/*
 * Finds an object's clip by walking up its parents and intersecting the rectangles of enabled
 * masks; masks are listed in UiIndex from Awake to OnDestroy.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiIndex.h"

namespace engine {

void RectMask2D::Awake() { UiIndex::Add(gameObject(), this); }
void RectMask2D::OnDestroy() { UiIndex::Remove(gameObject(), this); }

std::optional<Rect> RectMask2D::ClipOf(GameObject& go) {
    std::optional<Rect> clip;
    // Starting at the parent leaves a mask's own object unclipped by it.
    for (GameObject* up = go.parent(); up; up = up->parent()) {
        auto* rt = dynamic_cast<RectTransform*>(&up->transform());
        if (!rt) continue;
        bool masks = false;
        for (RectMask2D* m : up->GetComponents<RectMask2D>()) masks = masks || m->enabled();
        if (!masks) continue;
        // A rotated mask clips to its upright bounding box.
        Rect box = rt->ScreenRect();
        clip = clip ? clip->Intersect(box) : box;
    }
    return clip;
}

}  // namespace engine
