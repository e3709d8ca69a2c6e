// Fades, disables or lets presses through a whole subtree of UI at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/scene/Fields.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    // False: nothing under it takes a press; it passes to what lies behind.
    bool blocksRaycasts = true;
    // True: groups above it have no effect here.
    bool ignoreParentGroups = false;

    static void Describe(Fields<CanvasGroup>& f) {
        f("alpha", &CanvasGroup::alpha);
        f("interactable", &CanvasGroup::interactable);
        f("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        f("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }

    void Awake() override;
    void OnDestroy() override;
    // Whether the groups on `go` and above it allow interaction.
    static bool AllowsInteraction(const GameObject& go);
};

}  // namespace engine
