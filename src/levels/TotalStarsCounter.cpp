#include "levels/TotalStarsCounter.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/IStarCounter.h"
#include "platform/di/Container.h"
#include "platform/prefs/PlayerPrefs.h"

void TotalStarsCounter::InjectFields(di::Injector& in) {
    // The game scene binds no star source; without one there is nothing to sum.
    if (in.container().Has<IStarCounter>()) in(starCounter);
}

void TotalStarsCounter::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    totalStars = engine::PlayerPrefs::GetInt("TotalStars", 0);
    if (starCounter)
        starAdded_ = starCounter->OnStarAdded().Subscribe([this](int gain) {
            totalStars += gain;
            engine::PlayerPrefs::SetInt("TotalStars", totalStars);
        });
}
