/*
 * Slides a panel between its recorded starting position and the target object's anchored position.
 * Prepare records the start once, before the first move, and both directions share slide_, so a
 * new slide replaces the running one.
 */
#include "framework/UIAnim/SlideToPointUIPanelComponent.h"

#include "framework/UIAnim/Slide.h"

bool SlideToPointUIPanelComponent::Prepare() {
    if (!prepared_) {
        rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
        if (rectTransform) defPos = rectTransform->anchoredPosition();
        prepared_ = true;
    }
    return rectTransform != nullptr;
}

void SlideToPointUIPanelComponent::Start() {
    // An earlier OpenPanel or ClosePanel has already prepared the panel, and closing it here would
    // undo an early open.
    if (prepared_) return;
    Prepare();
    ClosePanel();
}

void SlideToPointUIPanelComponent::OpenPanel() {
    isOpened = true;
    if (!Prepare() || !targetPoint) return;
    slide_ = Slide::AnchoredTo(*rectTransform, slide_, targetPoint->anchoredPosition(), openSpeed, openEase);
}

void SlideToPointUIPanelComponent::ClosePanel() {
    isOpened = false;
    if (!Prepare()) return;
    slide_ = Slide::AnchoredTo(*rectTransform, slide_, defPos, closeSpeed, closeEase);
}

void SlideToPointUIPanelComponent::SwitchState() {
    if (isOpened) ClosePanel();
    else OpenPanel();
}
