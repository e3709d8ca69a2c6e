/*
 * Adds one to a stored count whenever LevelStarter raises LevelStarted, and writes it at once.
 */
#include "levels/LevelStartCounter.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/LevelStarter.h"
#include "platform/prefs/PlayerPrefs.h"

void LevelStartCounter::InjectFields(di::Injector& in) { in(levelStarter); }

void LevelStartCounter::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    // Read before subscribing, so that the first start adds to the stored number.
    levelStartCount = engine::PlayerPrefs::GetInt("levelStartCounter", 0);
    if (auto* starter = levelStarter.get())
        levelStarted_ = starter->LevelStarted.Subscribe([this] {
            levelStartCount += 1;
            engine::PlayerPrefs::SetInt("levelStartCounter", levelStartCount);
        });
}
