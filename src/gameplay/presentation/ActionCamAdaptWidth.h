// Changes the world width the camera keeps in view, which zooms it. The tween is not kept: once
// started it runs to its end.
#pragma once

#include "framework/Touch/CameraAdaptWidth.h"
#include "gameplay/actions/ActionBase.h"
#include "platform/tween/Tweens.h"

class ActionCamAdaptWidth : public ActionBase {
public:
    engine::ObjRef<CameraAdaptWidth> cameraAdaptWidth;
    engine::Ease changeType = engine::Ease::Linear;
    float changeTme = 0;
    float startAdaptWidth = 10;
    float endAdaptWidth = 10;

    static void Describe(engine::Fields<ActionCamAdaptWidth>& f) {
        f.Inherit<ActionBase>();
        f("cameraAdaptWidth", &ActionCamAdaptWidth::cameraAdaptWidth);
        f("changeType", &ActionCamAdaptWidth::changeType);
        f("changeTme", &ActionCamAdaptWidth::changeTme);
        f("startAdaptWidth", &ActionCamAdaptWidth::startAdaptWidth);
        f("endAdaptWidth", &ActionCamAdaptWidth::endAdaptWidth);
    }

protected:
    void PlayAction() override;
    void ResumeAction() override {}
    void PauseAction() override {}
    void StopAction() override {}
};
