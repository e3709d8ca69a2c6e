// Carried by every pooled copy: the key of its pool and how long it may stay out before it goes
// back on its own.
#pragma once

#include <string>

#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class PoolObject : public engine::Behaviour {
public:
    std::string poolKey;
    float lifeTime = 60;

    static void Describe(engine::Fields<PoolObject>& f) {
        f("poolKey", &PoolObject::poolKey);
        f("lifeTime", &PoolObject::lifeTime);
    }

    // Called by the pool each time the copy is handed out.
    virtual void OnAwake();
    // Goes back to the pool after `time` seconds of game time; replaces a return still pending,
    // so a copy handed out again is never taken back early by its previous turn's timer.
    void Done(float time);
    void Done();
    void CancelDone();
};
