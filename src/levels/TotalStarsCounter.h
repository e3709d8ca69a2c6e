// The sum of every star gain, under "TotalStars".
#pragma once

#include "platform/core/Event.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class IStarCounter;

class TotalStarsCounter : public engine::Behaviour, public di::IInjectable {
public:
    // Stays null when no star source is bound; the stored total is then still loaded but does not
    // grow.
    IStarCounter* starCounter = nullptr;
    // Grows by gains alone and is not recalculated from the counts saved per level.
    int totalStars = 0;
    int TotalStars() const { return totalStars; }

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override { starAdded_.Reset(); }

    static void Describe(engine::Fields<TotalStarsCounter>&) {}

private:
    engine::Subscription starAdded_;
};
