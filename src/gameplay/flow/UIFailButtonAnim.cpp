/*
 * Zeroes the scale before the tween starts, so each enable grows the button from nothing.
 */
#include "gameplay/flow/UIFailButtonAnim.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

void UIFailButtonAnim::OnEnable() {
    transform().SetLocalScale(engine::Vector3::Zero());
    engine::Tweens::Scale(transform(), endFloatScale, kDuration).SetEase(engine::Ease::OutElastic);
}
