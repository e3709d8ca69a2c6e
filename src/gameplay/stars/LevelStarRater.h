// Rates a won level by how it was played and has the level's StarCounter count and keep the
// stars, within the win's own transaction: no resume is a clean run, one resume the middle mark,
// more resumes the lowest.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameWinController;
class GameLooseController;
class GameLevelController;
class StarCounter;

class LevelStarRater : public engine::Behaviour, public di::IInjectable {
public:
    // The fill progress handed to the counter, against its three limits.
    float noResumeProgress = 1.0f;
    float oneResumeProgress = 0.6f;
    float moreResumesProgress = 0.3f;
    engine::ObjRef<StarCounter> starCounter;

    engine::ObjRef<GameWinController> gameWinController;
    engine::ObjRef<GameLooseController> gameLooseController;
    engine::ObjRef<GameLevelController> gameLevelController;

    // The attempt's fill progress as things stand.
    float FillProgress() const;
    int resumes() const { return resumes_; }

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<LevelStarRater>& f) {
        f("noResumeProgress", &LevelStarRater::noResumeProgress);
        f("oneResumeProgress", &LevelStarRater::oneResumeProgress);
        f("moreResumesProgress", &LevelStarRater::moreResumesProgress);
        f("starCounter", &LevelStarRater::starCounter);
    }

private:
    void Rate();
    // Every wrong pick the player got past ends in the lose flow's reset (a paid or watched
    // resume, or the first step's free rewind); a restart is a new attempt and loads anew.
    int resumes_ = 0;
    engine::Subscription win_, reset_, loadFinished_;
};
