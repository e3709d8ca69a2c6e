/*
 * Applies the start scale immediately, then tweens to the target scale.
 */
#include "gameplay/presentation/ActionScale.h"

void ActionScale::PlayAction() {
    auto* target = targetTransform.get();
    if (!target) return;
    target->SetLocalScale(startScale);
    engine::Tweens::Scale(*target, targetScale, scaleTime).SetEase(scaleType);
}
