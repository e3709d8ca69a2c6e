// A timed effect: applied once when started, extended by later starts, reset when its time runs
// out or on request.
#pragma once

#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class CountdownEffect : public engine::Behaviour {
public:
    bool countdownIsStarted = false;
    float countdownTime = 0;

    static void Describe(engine::Fields<CountdownEffect>&) {}

    void Start() override {}
    void Update() override;

    void StartEffect(float _time);
    void CountDownEnd();

protected:
    virtual void ApplyEffect() = 0;
    virtual void ResetEffect() = 0;
};
