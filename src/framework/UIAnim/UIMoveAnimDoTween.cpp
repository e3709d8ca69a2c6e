/*
 * Each enable kills the running tween, snaps to the start point if set, then tweens to the end
 * point's position at that moment.
 */
#include "framework/UIAnim/UIMoveAnimDoTween.h"

#include "platform/core/Transform.h"

void UIMoveAnimDoTween::OnEnable() {
    move_.Kill();
    if (auto* start = startPoint.get()) transform().SetPosition(start->transform().position());
    if (auto* end = endPoint.get())
        move_ = engine::Tweens::Move(transform(), end->transform().position(), animTime)
                    .SetDelay(playDelay)
                    .SetEase(animEaseEffect);
}
