#include "gameplay/presentation/ActionMove.h"

// Every play makes a new sequence; one left from an earlier play (a loop that replays before
// its tween ended) keeps running on its own.
void ActionMove::PlayAction() {
    auto* target = targetTransform.get();
    if (!target || !startPoint || !endPoint) return;
    engine::Vector3 start = startPoint->position();
    engine::Vector3 end = endPoint->position();
    engine::Vector3 now = target->position();
    if (xConstant) start.x = end.x = now.x;
    if (yConstant) start.y = end.y = now.y;
    if (zConstant) start.z = end.z = now.z;
    target->SetPosition(start);
    sequence = engine::Tweens::Sequence();
    sequence.Append(engine::Tweens::Move(*target, end, moveTime).SetEase(moveType));
}
