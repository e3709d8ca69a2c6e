#include "gameplay/presentation/ActionRotate.h"

// Every play makes a new sequence; one left from an earlier play (a loop that replays before
// its tween ended) keeps running on its own.
void ActionRotate::PlayAction() {
    auto* target = targetTransform.get();
    if (!target) return;
    target->SetEulerAngles(startRotate);
    sequence = engine::Tweens::Sequence();
    sequence.Append(engine::Tweens::Rotate(*target, targetRotate, rotateTime, rotateMode).SetEase(rotateType));
}
