// Pops a lose-screen button in each time it appears: from nothing to its scale, elastically.
#pragma once

#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class UIFailButtonAnim : public engine::Behaviour {
public:
    static constexpr float kDuration = 1.0f;
    float endFloatScale = 1.0f;

    void OnEnable() override;

    static void Describe(engine::Fields<UIFailButtonAnim>& f) { f("endFloatScale", &UIFailButtonAnim::endFloatScale); }
};
