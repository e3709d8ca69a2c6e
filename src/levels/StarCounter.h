// Turns an attempt's fill progress into 0..3 stars and keeps the best count of each level under
// "s" + the level number.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameLevelController;

class StarCounter : public engine::Behaviour, public di::IInjectable {
public:
    // Lowest fill progress for one, two and three stars, set in the scene data. CountStar's ranges
    // rely on them rising in this order.
    float oneStarLimit = 0;
    float twoStarLimit = 0;
    float threeStarLimit = 0;
    engine::ObjRef<GameLevelController> gameLevelController;
    // Carries the attempt's count and is raised by each CountStar call, even when the count stays
    // the same.
    engine::Event<int> onStarChanged;
    // Carries only the improvement over the saved best, so a listener can add the values up
    // without counting a star twice.
    engine::Event<int> onStarAdded;
    // The saved best for currentLevel, whereas currentStars belongs to the attempt in progress.
    int stars = 0;
    int currentLevel = 0;
    int currentStars = 0;

    engine::Event<int>& OnStarChanged() { return onStarChanged; }
    engine::Event<int>& OnStarAdded() { return onStarAdded; }
    int Stars() const { return stars; }
    void SetStars(int value) { stars = value; }
    int CurrentStars() const { return currentStars; }

    // Saved progress is found by this key alone, so another format would hide the existing counts.
    static std::string StarKey(int level) { return "s" + std::to_string(level); }

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override { loadFinished_.Reset(); }

    void LoadStars();
    void CountStar(float fillProgress);
    void SaveStars();

    static void Describe(engine::Fields<StarCounter>& f) {
        f("oneStarLimit", &StarCounter::oneStarLimit);
        f("twoStarLimit", &StarCounter::twoStarLimit);
        f("threeStarLimit", &StarCounter::threeStarLimit);
    }

private:
    engine::Subscription loadFinished_;
};
