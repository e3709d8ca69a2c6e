// Raises an error in its Update once `afterSeconds` of game time have passed, once: for tests of
// what the game does with an error caught at a component's boundary (the crash capture). No
// shipped content places it.
#pragma once

#include <string>

#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class FaultTrigger : public engine::Behaviour {
public:
    float afterSeconds = 1.0f;
    std::string message = "a fault raised for a test";

    void Update() override;

    static void Describe(engine::Fields<FaultTrigger>& f) {
        f("afterSeconds", &FaultTrigger::afterSeconds);
        f("message", &FaultTrigger::message);
    }

private:
    float elapsed_ = 0;
    bool raised_ = false;
};
