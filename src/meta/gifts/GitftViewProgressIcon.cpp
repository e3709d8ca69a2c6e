/*
 * Switches one progress mark between its lit and unlit looks, and shows or hides the whole mark
 * separately from that.
 */
#include "meta/gifts/GitftViewProgressIcon.h"

namespace {
void SetIconPart(const engine::ObjRef<engine::GameObject>& part, bool on) {
    if (auto* go = part.get()) go->SetActive(on);
}
}  // namespace

// Keeps the animation off until ActiveState turns it on, whatever the scene had set.
void GitftViewProgressIcon::Awake() { SetIconPart(activeAnim, false); }

void GitftViewProgressIcon::Show() {
    isShowing = true;
    gameObject().SetActive(true);
}

void GitftViewProgressIcon::Hide() {
    isShowing = false;
    gameObject().SetActive(false);
}

void GitftViewProgressIcon::ActiveState() {
    SetIconPart(activeState, true);
    SetIconPart(activeAnim, true);
    // The unlit look stays under the lit one, which is drawn over it.
    SetIconPart(deActiveState, true);
}

void GitftViewProgressIcon::DeactiveState() {
    SetIconPart(activeState, false);
    SetIconPart(deActiveState, true);
}
