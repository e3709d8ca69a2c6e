/*
 * Sets a rectangle's size delta so that it becomes as large as its layout group prefers.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit() {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    LayoutGroup* group = GetComponent<LayoutGroup>();
    if (!rt || !group || !group->isActiveAndEnabled()) return;
    Vector2 preferred = group->PreferredSize();
    RectTransform* parent = rt->rectParent();
    // Without a parent rectangle the anchors' span counts as zero, leaving the whole preferred
    // size as the delta.
    Vector2 parentSize = parent ? parent->size() : Vector2{};
    Vector2 delta = rt->sizeDelta();
    // The size wanted, less what the anchors' span already gives.
    if (horizontalFit != FitMode::Unconstrained) delta.x = preferred.x - (rt->anchorMax().x - rt->anchorMin().x) * parentSize.x;
    // Anchors 0 to 1 in a parent 400 high turn a preferred height of 500 into a delta of 100.
    if (verticalFit != FitMode::Unconstrained) delta.y = preferred.y - (rt->anchorMax().y - rt->anchorMin().y) * parentSize.y;
    if (delta != rt->sizeDelta()) rt->SetSizeDelta(delta);
}

}  // namespace engine
