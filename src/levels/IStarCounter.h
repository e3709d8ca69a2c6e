// A source of star counts that a star view can show.
#pragma once

#include "platform/core/Event.h"

class IStarCounter {
public:
    virtual ~IStarCounter() = default;
    // The current star count after each change.
    virtual engine::Event<int>& OnStarChanged() = 0;
    // A gain over the best stored count.
    virtual engine::Event<int>& OnStarAdded() = 0;
    virtual int CurrentStars() const = 0;
    virtual void SetCurrentStars(int value) = 0;
    virtual int Stars() const = 0;
    virtual void SetStars(int value) = 0;
};
