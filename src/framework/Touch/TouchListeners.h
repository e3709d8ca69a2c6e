// What scene objects implement to hear taps from the touch detectors.
#pragma once

#include "platform/core/Math.h"

class IRayCastListiner {
public:
    virtual ~IRayCastListiner() = default;
    virtual void RayCastClick() = 0;
};

class ITouchListiner {
public:
    virtual ~ITouchListiner() = default;
    // `_pos` is the world point the ray hit.
    virtual void OnTouch(engine::Vector3 _pos) = 0;
};
