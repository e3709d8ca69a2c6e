/*
 * Turns pointer events into the pressed_ and hovered_ flags, and on each LateUpdate turns those
 * flags into the target graphic's tint. Not being interactable wins over pressed, and pressed over
 * hovered. OnDisable clears both flags and the tint.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::Awake() {
    if (!targetGraphic.WasSet()) targetGraphic = GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (transition == Transition::None) {
        g->tint = Color::White();
        return;
    }
    g->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : hovered_ ? highlightedColor : normalColor;
}

void Selectable::OnDisable() {
    pressed_ = hovered_ = false;
    if (Graphic* g = targetGraphic.get()) g->tint = Color::White();
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press begun while use is barred does not count later, even if use is allowed before the
    // release.
    if (IsInteractable()) pressed_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { hovered_ = false; }

}  // namespace engine
