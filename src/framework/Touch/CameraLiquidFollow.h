// Settings that scene content may carry for a follow camera; nothing reads them yet.
#pragma once

#include "framework/Touch/Camera2DFollow.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class CameraLiquidFollow : public engine::Behaviour {
public:
    engine::ObjRef<Camera2DFollow> camera2DFollow;
    float followSpeed = 0;

    static void Describe(engine::Fields<CameraLiquidFollow>& f) {
        f("camera2DFollow", &CameraLiquidFollow::camera2DFollow);
        f("followSpeed", &CameraLiquidFollow::followSpeed);
    }
};
