// The level's StarCounter as a star source, for the total and the star views that take one.
#pragma once

#include "levels/IStarCounter.h"
#include "levels/StarCounter.h"
#include "platform/core/ObjRef.h"

class LevelStarCounterAdapter : public IStarCounter {
public:
    explicit LevelStarCounterAdapter(StarCounter* counter = nullptr) : counter_(counter) {}

    engine::Event<int>& OnStarChanged() override;
    engine::Event<int>& OnStarAdded() override;
    int CurrentStars() const override;
    // The counter keeps its attempt's count to itself; a view that sets one is shown it.
    void SetCurrentStars(int value) override;
    int Stars() const override;
    void SetStars(int value) override;

private:
    engine::ObjRef<StarCounter> counter_;
    // Stand in once the counter is gone, so that a late subscriber never reaches a dead object.
    engine::Event<int> changedWithoutCounter_, addedWithoutCounter_;
};
