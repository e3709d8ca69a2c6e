/*
 * Moves both door kinds: Start places the door at once, without a tween, and Interact tweens it to
 * the opposite state. The sliding door refuses calls until its tween completes, while the swinging
 * door accepts each call and aims at the other angle.
 */
#include "gameplay/triggers/InteractiveGate.h"
#include "gameplay/triggers/InteractiveGateRotate.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

void InteractiveGate::Start() {
    engine::GameObject* mark = isOpened ? openGatePos.get() : closedGateTransform.get();
    if (gate && mark) gate->transform().SetPosition(mark->transform().position());
}

void InteractiveGate::Interact() {
    if (isWorking) return;
    engine::GameObject* mark = isOpened ? closedGateTransform.get() : openGatePos.get();
    // Leaves before any flag changes, so a gate with a missing part keeps its state and is not
    // locked.
    if (!gate || !mark) return;
    float time = isOpened ? closeSpeedTime : openSpeedTime;
    // The door may outlive its gate object or the other way round; the handle tells which.
    engine::ObjRef<InteractiveGate> self(this);
    engine::Tweens::Move(gate->transform(), mark->transform().position(), time).SetTarget(this).OnComplete([self] {
        // This is the only place that unlocks the gate for the next Interact.
        if (auto* g = self.get()) g->isWorking = false;
    });
    isWorking = true;
    isOpened = !isOpened;
}

void InteractiveGateRotate::Start() {
    if (gate) gate->transform().SetLocalEulerAngles({isOpened ? openRotateValue : closeRotateValue, 0, 0});
}

void InteractiveGateRotate::Interact() {
    if (gate) {
        // With isOpened true, an open angle of 90 and a closed angle of 0, the first call turns to
        // 0 over closeTime and the next to 90 over openTime.
        float angle = isOpened ? closeRotateValue : openRotateValue;
        float time = isOpened ? closeTime : openTime;
        engine::Tweens::LocalRotate(gate->transform(), {angle, 0, 0}, time, engine::RotateMode::Shortest).SetTarget(this);
    }
    isOpened = !isOpened;
}
