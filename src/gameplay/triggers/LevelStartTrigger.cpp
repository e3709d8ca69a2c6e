/*
 * Passes the starter's LevelStarted event on to the listener list.
 */
#include "gameplay/triggers/LevelStartTrigger.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/LevelStarter.h"

void LevelStartTrigger::InjectFields(di::Injector& in) { in(levelStarter); }

void LevelStartTrigger::Start() {
    // Must come before the subscription, which is skipped while levelStarter is null.
    Framework::MonoInjectionExtension::Inject(*this);
    if (levelStarter) started_ = levelStarter->LevelStarted.Subscribe([this] { CallTrigger(); });
}
