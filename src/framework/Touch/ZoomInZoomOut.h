// Two-finger pinch zoom of an orthographic camera, kept between sizes 2 and 10.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/ObjRef.h"
#include "platform/render/Camera.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class ZoomInZoomOut : public engine::Behaviour {
public:
    static constexpr float kMinSize = 2;
    static constexpr float kMaxSize = 10;

    engine::ObjRef<engine::Camera> mainCamera;
    // Update's working values, rewritten only while exactly two touches are down, so between
    // pinches they keep the last results.
    float touchesPrevPosDifference = 0;
    float touchesCurPosDifference = 0;
    float zoomModifier = 0;
    engine::Vector2 firstTouchPrevPos, secondTouchPrevPos;
    // Size change per unit of relative finger movement: deltas of (5, 0) and (-5, 0) differ by 10,
    // which gives a step of 1 at 0.1.
    float zoomModifierSpeed = 0.1f;

    static void Describe(engine::Fields<ZoomInZoomOut>& f) { f("zoomModifierSpeed", &ZoomInZoomOut::zoomModifierSpeed); }

    void Start() override;
    void Update() override;
};
