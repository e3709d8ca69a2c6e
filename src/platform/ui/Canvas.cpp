/*
 * Fits a root canvas to the screen and answers questions of scale and interaction by walking up
 * the parents. FitToScreen takes its scale from scaleFactor, which asks an enabled CanvasScaler
 * and otherwise uses 1. Canvases and groups enter UiIndex in Awake and must leave it in OnDestroy.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiIndex.h"

namespace engine {

void Canvas::Awake() {
    UiIndex::Add(gameObject(), this);
    EnsureRectTransform(gameObject());
    if (isRootCanvas()) FitToScreen();
}

void Canvas::OnDestroy() { UiIndex::Remove(gameObject(), this); }

void CanvasGroup::Awake() { UiIndex::Add(gameObject(), this); }
void CanvasGroup::OnDestroy() { UiIndex::Remove(gameObject(), this); }

RectTransform& Canvas::rectTransform() const { return EnsureRectTransform(gameObject()); }

// The search starts at the parent, and disabled canvases there do not count, so a nested canvas
// becomes a root once those above it are disabled.
bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        for (Canvas* c : p->GetComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        for (GameObject* p = gameObject().parent(); p; p = p->parent())
            if (Canvas* c = p->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->scaleFactor();
    }
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    return scaler->ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Canvas::FitToScreen() {
    RectTransform& rt = rectTransform();
    float s = scaleFactor();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    // On a 540 × 1200 screen the default scaler gives min(0.5, 0.625) = 0.5, so the canvas is 1080
    // × 2400 units; the local scale of 0.5 brings it back to screen pixels.
    rt.SetSizeDelta({w / s, h / s});
    // Overlay canvases ignore where their parents are: they always cover the screen.
    rt.SetLocalRotation(Quaternion::Identity());
    rt.SetLocalScale({s, s, 1});
    rt.SetPosition({w * 0.5f, h * 0.5f, 0});
    rt.Layout();
}

float CanvasScaler::ScaleFor(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Sizes of zero or less would break the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
    float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending in log space gives the same scale for a screen twice as wide as for one
            // half as tall.
            float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // With sx = 2, sy = 0.5 and m = 0.5 the logarithms 1 and -1 cancel, giving 1; a plain
            // average would give 1.25.
            return std::exp2(std::log2(sx) * (1 - m) + std::log2(sy) * m);
        }
    }
    return 1;
}

// The nearest group decides first. Its own interactable flag is tested before ignoreParentGroups
// ends the walk, and a disabled group has no say in either.
bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->parent()) {
        for (const CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace engine
