// Fades a sprite's alpha between two values, keeping its colour; pause, resume and stop act on
// its sequence as a move's do.
#pragma once

#include "gameplay/actions/ActionBase.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

class ActionSpriteRenderAlpha : public ActionBase {
public:
    engine::ObjRef<engine::SpriteRenderer> targetSpriteRender;
    engine::Ease alphaTransformType = engine::Ease::Linear;
    float alphaTime = 0;
    float startAlpha = 1;
    float endAlpha = 0;
    engine::Tween sequence;

    static void Describe(engine::Fields<ActionSpriteRenderAlpha>& f) {
        f.Inherit<ActionBase>();
        f("targetSpriteRender", &ActionSpriteRenderAlpha::targetSpriteRender);
        f("alphaTransformType", &ActionSpriteRenderAlpha::alphaTransformType);
        f("alphaTime", &ActionSpriteRenderAlpha::alphaTime);
        f("startAlpha", &ActionSpriteRenderAlpha::startAlpha);
        f("endAlpha", &ActionSpriteRenderAlpha::endAlpha);
    }

protected:
    void PlayAction() override;
    void ResumeAction() override { sequence.Rewind(true); }
    void PauseAction() override { sequence.Pause(); }
    void StopAction() override { sequence.Kill(false); }
};
