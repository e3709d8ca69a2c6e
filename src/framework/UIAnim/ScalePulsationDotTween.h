// A looping pulse of the uniform scale while the object is shown.
#pragma once

#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class ScalePulsationDotTween : public engine::Behaviour {
public:
    float endValue = 0.7f;
    float duration = 0.4f;

    static void Describe(engine::Fields<ScalePulsationDotTween>& f) {
        f("endValue", &ScalePulsationDotTween::endValue);
        f("duration", &ScalePulsationDotTween::duration);
    }

    void OnEnable() override;
    // Stops where it stands: the scale is not put back.
    void OnDisable() override;
};
