// The members of the appear-animation family: opacity of a canvas group or a sprite mesh, shown
// or hidden, uniform or per-axis scale.
#pragma once

#include "framework/UIAnim/UIAnimBase.h"
#include "platform/core/Math.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteMeshInstance.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"

// With the default values this fades out: alpha is 0 during the delay, jumps to 1 at launch and
// falls back to 0 over animTime.
class UIAnimCanvasGroupAlpha : public UIAnimBase {
public:
    // Holds a canvas group, not a transform. It is looked up on the same object, and while it is
    // empty the animation steps do nothing.
    engine::ObjRef<engine::CanvasGroup> trans;
    float enableAlpha = 0;
    float startAlpha = 1;
    float endAlpha = 0;

    static void Describe(engine::Fields<UIAnimCanvasGroupAlpha>& f) {
        // Brings in delayToStartAnim and animTime, which this class does not list itself.
        f.Inherit<UIAnimBase>();
        f("enableAlpha", &UIAnimCanvasGroupAlpha::enableAlpha);
        f("startAlpha", &UIAnimCanvasGroupAlpha::startAlpha);
        f("endAlpha", &UIAnimCanvasGroupAlpha::endAlpha);
    }

    void InitAnimComponents() override;
    void EnableAnim() override;
    void PreAnim() override;
    void StartAnim() override;
};

// Shown is the scale the object had when it was made; hidden is zero scale. The object itself
// stays active, so its other components keep running.
class UIAnimGameObjectActiveStatus : public UIAnimBase {
public:
    // Applied on enabling and again on disabling. With the default false the object has zero scale
    // until the delay is over.
    bool enableActiveStatus = false;
    bool endActiveStatus = true;
    // Awake overwrites this with the object's own local scale, so it is not listed in Describe.
    engine::Vector3 defScale = engine::Vector3::One();

    static void Describe(engine::Fields<UIAnimGameObjectActiveStatus>& f) {
        f.Inherit<UIAnimBase>();
        f("enableActiveStatus", &UIAnimGameObjectActiveStatus::enableActiveStatus);
        f("endActiveStatus", &UIAnimGameObjectActiveStatus::endActiveStatus);
    }

    void Awake() override;
    void EnableAnim() override;
    void PreAnim() override;
    void StartAnim() override;

private:
    // Relies on defScale, so Awake must have recorded the scale before the first call.
    void Show(bool shown);
};

// One number drives all three axes, so the object's own proportions are lost: placed at (2, 1, 1),
// it goes to (0, 0, 0) and grows to (1, 1, 1) with the defaults. UIAnimScaleVector takes separate
// values per axis.
class UIAnimScale : public UIAnimBase {
public:
    engine::ObjRef<engine::Transform> trans;
    float enableScale = 0;
    float startScale = 0;
    float endScale = 1;
    // Shapes only the tween built by StartAnim; the enable and start scales are set directly,
    // without easing.
    engine::Ease animEndEase = engine::Ease::Unset;
    float easeOvershoot = 1;

    static void Describe(engine::Fields<UIAnimScale>& f) {
        f.Inherit<UIAnimBase>();
        f("enableScale", &UIAnimScale::enableScale);
        f("startScale", &UIAnimScale::startScale);
        f("endScale", &UIAnimScale::endScale);
        f("animEndEase", &UIAnimScale::animEndEase);
        f("easeOvershoot", &UIAnimScale::easeOvershoot);
    }

    void InitAnimComponents() override;
    void EnableAnim() override;
    void PreAnim() override;
    void StartAnim() override;
};

// Goes through the same steps as UIAnimScale, but with a vector for each state, so the axes can
// differ: from (1, 0, 1) to (1, 1, 1) the object grows in height alone.
class UIAnimScaleVector : public UIAnimBase {
public:
    engine::ObjRef<engine::Transform> trans;
    engine::Vector3 enableScale = engine::Vector3::Zero();
    engine::Vector3 startScale = engine::Vector3::Zero();
    engine::Vector3 endScale = engine::Vector3::One();
    engine::Ease animEndEase = engine::Ease::Unset;
    float easeOvershoot = 1;

    static void Describe(engine::Fields<UIAnimScaleVector>& f) {
        f.Inherit<UIAnimBase>();
        f("enableScale", &UIAnimScaleVector::enableScale);
        f("startScale", &UIAnimScaleVector::startScale);
        f("endScale", &UIAnimScaleVector::endScale);
        f("animEndEase", &UIAnimScaleVector::animEndEase);
        f("easeOvershoot", &UIAnimScaleVector::easeOvershoot);
    }

    void InitAnimComponents() override;
    void EnableAnim() override;
    void PreAnim() override;
    void StartAnim() override;
};

// Fades in with the default values, the reverse of UIAnimCanvasGroupAlpha: alpha stays 0 through
// the delay and then rises to 1 over animTime.
class UIAnimSpriteMeshInstanceAlpha : public UIAnimBase {
public:
    engine::ObjRef<engine::SpriteMeshInstance> spriteMeshInstance;
    float enableAlpha = 0;
    float startAlpha = 0;
    float endAlpha = 1;

    static void Describe(engine::Fields<UIAnimSpriteMeshInstanceAlpha>& f) {
        f.Inherit<UIAnimBase>();
        f("enableAlpha", &UIAnimSpriteMeshInstanceAlpha::enableAlpha);
        f("startAlpha", &UIAnimSpriteMeshInstanceAlpha::startAlpha);
        f("endAlpha", &UIAnimSpriteMeshInstanceAlpha::endAlpha);
    }

    void InitAnimComponents() override;
    void EnableAnim() override;
    void PreAnim() override;
    void StartAnim() override;

private:
    // Changes the alpha channel alone, leaving the tint as it is, and does nothing without a mesh.
    void SetAlpha(float alpha);
};
