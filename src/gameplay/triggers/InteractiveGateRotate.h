// A swinging door turning about its local x axis; an interaction during a swing reverses it at
// once.
#pragma once

#include "gameplay/triggers/IInteractiveObject.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

// Start sets the angle that fits isOpened, and each Interact starts a turn to the other angle. No
// busy flag is kept, so isOpened alone decides the direction of the next turn.
class InteractiveGateRotate : public engine::Behaviour, public IInteractiveObject {
public:
    float closeTime = 0.5f;
    // Local x angle of the closed door; y and z are set to 0 along with it.
    float closeRotateValue = 0;
    float openTime = 0.5f;
    float openRotateValue = 0;
    // The configured starting state, afterwards the state last asked for, even if the swing has
    // not finished.
    bool isOpened = true;
    engine::ObjRef<engine::GameObject> gate;

    void Start() override;
    void Interact() override;

    static void Describe(engine::Fields<InteractiveGateRotate>& f) {
        f("closeTime", &InteractiveGateRotate::closeTime);
        f("closeRotateValue", &InteractiveGateRotate::closeRotateValue);
        f("openTime", &InteractiveGateRotate::openTime);
        f("openRotateValue", &InteractiveGateRotate::openRotateValue);
        f("isOpened", &InteractiveGateRotate::isOpened);
        f("gate", &InteractiveGateRotate::gate);
    }
};
