// Fades a skinned sprite mesh's tint alpha between two values, keeping its colour; pause, resume
// and stop act on its sequence as a move's do.
#pragma once

#include "gameplay/actions/ActionBase.h"
#include "platform/render/SpriteMeshInstance.h"
#include "platform/tween/Tweens.h"

class ActionSpriteMeshInstanceAlpha : public ActionBase {
public:
    engine::ObjRef<engine::SpriteMeshInstance> spriteMeshInstance;
    engine::Ease alphaTransformType = engine::Ease::Linear;
    float alphaTime = 0;
    float startAlpha = 1;
    float endAlpha = 0;
    engine::Tween sequence;

    static void Describe(engine::Fields<ActionSpriteMeshInstanceAlpha>& f) {
        f.Inherit<ActionBase>();
        f("spriteMeshInstance", &ActionSpriteMeshInstanceAlpha::spriteMeshInstance);
        f("alphaTransformType", &ActionSpriteMeshInstanceAlpha::alphaTransformType);
        f("alphaTime", &ActionSpriteMeshInstanceAlpha::alphaTime);
        f("startAlpha", &ActionSpriteMeshInstanceAlpha::startAlpha);
        f("endAlpha", &ActionSpriteMeshInstanceAlpha::endAlpha);
    }

protected:
    void PlayAction() override;
    void ResumeAction() override { sequence.Rewind(true); }
    void PauseAction() override { sequence.Pause(); }
    void StopAction() override { sequence.Kill(false); }

private:
    engine::Color working_;  // the colour the tween moves, written into the tint on every update
};
