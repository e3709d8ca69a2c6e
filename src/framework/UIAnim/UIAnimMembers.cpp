/*
 * Supplies the steps that UIAnimBase calls for each kind of appear animation: finding the
 * component, setting the enable and start states, and building the tween. Members that animate
 * store the tween in tween_, where the base can kill it on the next showing or hiding. A missing
 * component turns a member's steps into no-ops. The active-status member makes no tween and
 * changes its scale at once.
 */
#include "framework/UIAnim/UIAnimMembers.h"

#include "platform/core/GameObject.h"

// The start states are "reached in 0 s": set directly, so that the animation that follows in the
// same call starts from them.

void UIAnimCanvasGroupAlpha::InitAnimComponents() {
    // The base version sets isInit. This runs on Awake and again on each enable, so the component
    // is looked up afresh every time.
    UIAnimBase::InitAnimComponents();
    trans = GetComponent<engine::CanvasGroup>();
}

void UIAnimCanvasGroupAlpha::EnableAnim() {
    if (auto* g = trans.get()) g->alpha = enableAlpha;
}

void UIAnimCanvasGroupAlpha::PreAnim() {
    if (auto* g = trans.get()) g->alpha = startAlpha;
}

void UIAnimCanvasGroupAlpha::StartAnim() {
    auto* g = trans.get();
    if (!g) return;
    tween_ = engine::Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endAlpha, animTime).SetTarget(g);
}

void UIAnimGameObjectActiveStatus::Awake() {
    // Recorded here and not in InitAnimComponents, which OnEnable runs again: by then Show may
    // have zeroed the scale, and zero would be kept as the shown size.
    defScale = transform().localScale();
    UIAnimBase::Awake();
}

void UIAnimGameObjectActiveStatus::Show(bool shown) { transform().SetLocalScale(shown ? defScale : engine::Vector3::Zero()); }
void UIAnimGameObjectActiveStatus::EnableAnim() { Show(enableActiveStatus); }
// Launch calls this and StartAnim back to back, so both set the end status and no start state is
// seen between them.
void UIAnimGameObjectActiveStatus::PreAnim() { Show(endActiveStatus); }
void UIAnimGameObjectActiveStatus::StartAnim() { Show(endActiveStatus); }

void UIAnimScale::InitAnimComponents() {
    UIAnimBase::InitAnimComponents();
    trans = &transform();
}

void UIAnimScale::EnableAnim() {
    if (auto* t = trans.get()) t->SetLocalScale({enableScale, enableScale, enableScale});
}

void UIAnimScale::PreAnim() {
    if (auto* t = trans.get()) t->SetLocalScale({startScale, startScale, startScale});
}

void UIAnimScale::StartAnim() {
    if (auto* t = trans.get()) tween_ = engine::Tweens::Scale(*t, endScale, animTime).SetEase(animEndEase, easeOvershoot);
}

void UIAnimScaleVector::InitAnimComponents() {
    UIAnimBase::InitAnimComponents();
    trans = &transform();
}

void UIAnimScaleVector::EnableAnim() {
    if (auto* t = trans.get()) t->SetLocalScale(enableScale);
}

void UIAnimScaleVector::PreAnim() {
    if (auto* t = trans.get()) t->SetLocalScale(startScale);
}

void UIAnimScaleVector::StartAnim() {
    if (auto* t = trans.get()) tween_ = engine::Tweens::Scale(*t, endScale, animTime).SetEase(animEndEase, easeOvershoot);
}

void UIAnimSpriteMeshInstanceAlpha::InitAnimComponents() {
    UIAnimBase::InitAnimComponents();
    spriteMeshInstance = GetComponent<engine::SpriteMeshInstance>();
}

void UIAnimSpriteMeshInstanceAlpha::SetAlpha(float alpha) {
    if (auto* m = spriteMeshInstance.get()) m->color.a = alpha;
}

void UIAnimSpriteMeshInstanceAlpha::EnableAnim() { SetAlpha(enableAlpha); }
void UIAnimSpriteMeshInstanceAlpha::PreAnim() { SetAlpha(startAlpha); }

void UIAnimSpriteMeshInstanceAlpha::StartAnim() {
    auto* m = spriteMeshInstance.get();
    if (!m) return;
    // The tween writes whole colours, so the target copies the current one and differs only in
    // alpha; otherwise the tint would change during the fade.
    engine::Color to = m->color;
    to.a = endAlpha;
    tween_ = engine::Tweens::Value(m->color, to, animTime, [m](engine::Color c) { m->color = c; }).SetTarget(m);
}
