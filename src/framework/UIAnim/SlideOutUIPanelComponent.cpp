/*
 * Slides a panel between its placed position and a closed one mirrored on the flagged axes. Moves
 * go through Prepare, which records the placed position before anything has shifted it, and slide_
 * holds the current tween so that the next move can replace it.
 */
#include "framework/UIAnim/SlideOutUIPanelComponent.h"

#include "framework/UIAnim/Slide.h"

bool SlideOutUIPanelComponent::Prepare() {
    if (!prepared_) {
        rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
        if (rectTransform) defPos = rectTransform->anchoredPosition();
        prepared_ = true;
    }
    return rectTransform != nullptr;
}

void SlideOutUIPanelComponent::Start() {
    // A panel that a caller opened or closed before Start keeps that state instead of being
    // snapped shut.
    if (prepared_) return;
    // Placed at (300, 50) with only horizontalSide set, the panel closes to (-300, 50).
    if (Prepare()) rectTransform->SetAnchoredPosition(ClosedPosition());
}

void SlideOutUIPanelComponent::SlideTo(engine::Vector2 to, float duration, engine::Ease ease) {
    if (!Prepare()) return;
    slide_ = Slide::AnchoredTo(*rectTransform, slide_, to, duration, ease);
}

void SlideOutUIPanelComponent::OpenPanel() {
    isOpened = true;
    SlideTo(OpenPosition(), openSpeed, openEase);
}

void SlideOutUIPanelComponent::ClosePanel() {
    isOpened = false;
    SlideTo(ClosedPosition(), closeSpeed, closeEase);
}

void SlideOutUIPanelComponent::SwitchState() {
    if (isOpened) ClosePanel();
    else OpenPanel();
}

void SlideOutUIPanelComponent::FastClose() {
    // Closed without a tween is still closed: the next SwitchState opens.
    isOpened = false;
    if (!Prepare()) return;
    slide_.Kill();
    rectTransform->SetAnchoredPosition(ClosedPosition());
}
