// A sliding door between two marked positions; ignores being operated while it moves.
#pragma once

#include "gameplay/triggers/IInteractiveObject.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

// Start puts the gate at the mark that fits isOpened, and each accepted Interact sends it to the
// opposite mark, with isWorking as the lock between the two ends of a move.
class InteractiveGate : public engine::Behaviour, public IInteractiveObject {
public:
    engine::ObjRef<engine::GameObject> gate;
    engine::ObjRef<engine::GameObject> openGatePos;
    engine::ObjRef<engine::GameObject> closedGateTransform;
    // Duration of the move towards the open mark, not a speed: a larger value opens more slowly.
    float openSpeedTime = 0;
    float closeSpeedTime = 0;
    // Flipped when a move begins, so during the move it tells where the gate is heading.
    bool isOpened = true;
    bool isWorking = false;

    void Start() override;
    void Interact() override;

    static void Describe(engine::Fields<InteractiveGate>& f) {
        f("gate", &InteractiveGate::gate);
        f("openGatePos", &InteractiveGate::openGatePos);
        f("closedGateTransform", &InteractiveGate::closedGateTransform);
        f("openSpeedTime", &InteractiveGate::openSpeedTime);
        f("closeSpeedTime", &InteractiveGate::closeSpeedTime);
        f("isOpened", &InteractiveGate::isOpened);
    }
};
