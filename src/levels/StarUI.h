// One star popping in: scaled from nothing to full size after a delay.
#pragma once

#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/tween/Ease.h"

class StarUI : public engine::Behaviour {
public:
    engine::Ease animEaseEffect = engine::Ease::OutBack;
    float showAnimTime = 0.3f;
    float playDelay = 0;

    void Show();
    void PlayAnim();
    void Hide();

    static void Describe(engine::Fields<StarUI>& f) {
        f("animEaseEffect", &StarUI::animEaseEffect);
        f("showAnimTime", &StarUI::showAnimTime);
        f("playDelay", &StarUI::playDelay);
    }
};
