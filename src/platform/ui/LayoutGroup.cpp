/*
 * Gathers the children a group places, and updates one object's active groups before its fitters,
 * which then measure arranged children.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> out;
    // Only the child's own active flag counts, so an inactive ancestor does not empty the list.
    for (const auto& child : gameObject().children())
        if (child->activeSelf())
            if (auto* rt = dynamic_cast<RectTransform*>(&child->transform())) out.push_back(rt);
    return out;
}

void LayoutGroup::Refresh(GameObject& go) {
    for (LayoutGroup* g : go.GetComponents<LayoutGroup>())
        if (g->isActiveAndEnabled()) g->Arrange();
    for (ContentSizeFitter* f : go.GetComponents<ContentSizeFitter>())
        if (f->isActiveAndEnabled()) f->Fit();
}

}  // namespace engine
