// One step mark of the step bar, tinted by the step's state.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Image.h"

// Holds no record of the current state: the three state methods each hand one configured colour to
// Tint, so the last call wins and the states may follow one another in any order.
class LevelUIStepCell : public engine::Behaviour {
public:
    engine::ObjRef<engine::Image> currentImg;
    engine::Color normalColor;
    engine::Color winColor;
    engine::Color looseColor;

    void NormalState() { Tint(normalColor); }
    void WinState() { Tint(winColor); }
    void LooseState() { Tint(looseColor); }

    static void Describe(engine::Fields<LevelUIStepCell>& f) {
        f("currentImg", &LevelUIStepCell::currentImg);
        f("normalColor", &LevelUIStepCell::normalColor);
        f("winColor", &LevelUIStepCell::winColor);
        f("looseColor", &LevelUIStepCell::looseColor);
    }

private:
    void Tint(engine::Color c) {
        // With no image linked the call does nothing, and the colour is not kept for an image
        // linked later.
        if (auto* img = currentImg.get()) img->color = c;
    }
};
