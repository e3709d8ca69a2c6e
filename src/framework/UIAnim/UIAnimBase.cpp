/*
 * Runs the showing cycle: enabling applies the enable state and schedules Launch, which applies
 * the start state and animates; disabling cancels both and returns to the enable state.
 */
#include "framework/UIAnim/UIAnimBase.h"

namespace {
constexpr const char* kLaunch = "Launch";
}

void UIAnimBase::Awake() { InitAnimComponents(); }

void UIAnimBase::OnEnable() {
    InitAnimComponents();
    tween_.Kill();
    EnableAnim();
    CancelInvoke(kLaunch);
    Invoke(kLaunch, delayToStartAnim, [this] { Launch(); });
}

void UIAnimBase::OnDisable() {
    CancelInvoke(kLaunch);
    tween_.Kill();
    EnableAnim();
}

void UIAnimBase::Launch() {
    tween_.Kill();
    PreAnim();
    StartAnim();
}
