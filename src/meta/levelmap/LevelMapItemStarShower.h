// Hands its item's best stored star count to the item's star view each time the item unlocks, and
// no stars when it locks.
#pragma once

#include "levels/IStarCounter.h"
#include "levels/StarViewUI.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class LevelMapItem;

class LevelMapItemStarShower : public engine::Behaviour, public IStarCounter {
public:
    engine::ObjRef<LevelMapItem> levelMapItem;
    engine::ObjRef<StarViewUI> starViewUI;
    int level = 0;
    int stars = 0;
    // Kept for the star view's subscription; a stored count does not change while shown.
    engine::Event<int> onStarChanged;
    engine::Event<int> onStarAdded;

    engine::Event<int>& OnStarChanged() override { return onStarChanged; }
    engine::Event<int>& OnStarAdded() override { return onStarAdded; }
    int CurrentStars() const override { return stars; }
    void SetCurrentStars(int value) override { stars = value; }
    int Stars() const override { return stars; }
    void SetStars(int value) override { stars = value; }
    float Get1StarProgress() const { return 0; }
    float Get2StarProgress() const { return 0; }
    float Get3StarProgress() const { return 0; }

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<LevelMapItemStarShower>& f) {
        f("starViewUI", &LevelMapItemStarShower::starViewUI);
    }

private:
    void Unlocked();
    void Locked();
    engine::Subscription unlocked_, locked_;
};
