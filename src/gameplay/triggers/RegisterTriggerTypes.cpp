/*
 * Fills the given registry with the triggers, buttons and gates, each under a key spelled like its
 * class. BaseTrigger and IInteractiveObject get no key of their own and are reached through the
 * classes that derive from them.
 */
#include "gameplay/triggers/RegisterTriggerTypes.h"

#include "gameplay/triggers/HeroReachControllPointTrigger.h"
#include "gameplay/triggers/InteractiveButton2D.h"
#include "gameplay/triggers/InteractiveButton3D.h"
#include "gameplay/triggers/InteractiveGate.h"
#include "gameplay/triggers/InteractiveGateRotate.h"
#include "gameplay/triggers/LevelAwakeTrigger.h"
#include "gameplay/triggers/LevelStartTrigger.h"

void RegisterTriggerTypes(engine::ComponentRegistry& registry) {
    registry.Register<LevelAwakeTrigger>("LevelAwakeTrigger");
    registry.Register<LevelStartTrigger>("LevelStartTrigger");
    // The key repeats the class's spelling, double l included, and has to match the files letter
    // for letter.
    registry.Register<HeroReachControllPointTrigger>("HeroReachControllPointTrigger");
    registry.Register<InteractiveButton2D>("InteractiveButton2D");
    registry.Register<InteractiveButton3D>("InteractiveButton3D");
    registry.Register<InteractiveGate>("InteractiveGate");
    registry.Register<InteractiveGateRotate>("InteractiveGateRotate");
}
