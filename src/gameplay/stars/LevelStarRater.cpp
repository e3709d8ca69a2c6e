#include "gameplay/stars/LevelStarRater.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "gameplay/flow/GameLooseController.h"
#include "gameplay/flow/GameWinController.h"
#include "levels/GameLevelController.h"
#include "levels/StarCounter.h"

void LevelStarRater::InjectFields(di::Injector& in) {
    in(gameWinController);
    in(gameLooseController);
    in(gameLevelController);
}

void LevelStarRater::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    // The win raises this inside the group that keeps its coins and progress, so the stars
    // reach the disk with them or not at all.
    if (auto* win = gameWinController.get()) win_ = win->OnGameWin.Subscribe([this] { Rate(); });
    if (auto* loose = gameLooseController.get()) reset_ = loose->OnReset.Subscribe([this] { ++resumes_; });
    if (auto* levels = gameLevelController.get())
        loadFinished_ = levels->OnLoadFinished().Subscribe([this] { resumes_ = 0; });
}

void LevelStarRater::OnDestroy() {
    win_.Reset();
    reset_.Reset();
    loadFinished_.Reset();
}

float LevelStarRater::FillProgress() const {
    if (resumes_ == 0) return noResumeProgress;
    if (resumes_ == 1) return oneResumeProgress;
    return moreResumesProgress;
}

void LevelStarRater::Rate() {
    auto* counter = starCounter.get();
    if (!counter) return;
    counter->CountStar(FillProgress());
    counter->SaveStars();
}
