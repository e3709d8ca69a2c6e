/*
 * Starts an endless back-and-forth scale tween on enable and, since no handle is kept, ends it on
 * disable through its target transform.
 */
#include "framework/UIAnim/ScalePulsationDotTween.h"

#include "platform/tween/Tweens.h"

void ScalePulsationDotTween::OnEnable() {
    engine::Tweens::Scale(transform(), endValue, duration).SetLoops(-1, engine::LoopType::Yoyo);
}

void ScalePulsationDotTween::OnDisable() { engine::Tweens::KillTarget(&transform()); }
