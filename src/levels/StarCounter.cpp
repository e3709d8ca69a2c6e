/*
 * Grades an attempt against three limits and stores the result only when it beats the saved count.
 * A finished level load clears the attempt and reads that level's saved count, which SaveStars
 * later compares with what CountStar found.
 */
#include "levels/StarCounter.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/GameLevelController.h"
#include "platform/prefs/PlayerPrefs.h"

void StarCounter::InjectFields(di::Injector& in) { in(gameLevelController); }

void StarCounter::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* controller = gameLevelController.get())
        loadFinished_ = controller->OnLoadFinished().Subscribe([this] {
            currentStars = 0;
            if (auto* c = gameLevelController.get()) currentLevel = c->CurrentLevel();
            LoadStars();
        });
}

void StarCounter::LoadStars() { stars = engine::PlayerPrefs::GetInt(StarKey(currentLevel), 0); }

void StarCounter::CountStar(float fillProgress) {
    float p = fillProgress;
    // A limit belongs to the higher grade: with limits 0.3, 0.6 and 0.9, a progress of 0.6 gives 2
    // stars.
    if (oneStarLimit <= p && p < twoStarLimit) currentStars = 1;
    if (twoStarLimit <= p && p < threeStarLimit) currentStars = 2;
    if (p >= threeStarLimit) currentStars = 3;
    onStarChanged.Invoke(currentStars);
}

void StarCounter::SaveStars() {
    if (stars >= currentStars) return;
    // With 1 saved and 3 earned, listeners receive 2.
    int gain = currentStars - stars;
    onStarAdded.Invoke(gain);
    // Added to what `stars` holds after the listeners ran.
    stars += gain;
    engine::PlayerPrefs::SetInt(StarKey(currentLevel), stars);
}
