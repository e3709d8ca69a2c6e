/*
 * Fills the given registry with the concrete actions, tying each level-file name to its class. A
 * new action needs its header included here and a line below; ActionBase is abstract and has no
 * entry.
 */
#include "gameplay/actions/RegisterActionTypes.h"

#include "gameplay/actions/ActionEquipCostumizationElement.h"
#include "gameplay/actions/ActionGameObjectOff.h"
#include "gameplay/actions/ActionGameObjectOn.h"
#include "gameplay/actions/ActionLooseWithDelay.h"
#include "gameplay/actions/ActionReplaceCostumizationElement.h"
#include "gameplay/actions/ActionShow.h"
#include "gameplay/actions/ActionWinWithDelay.h"
#include "gameplay/actions/ControllPointCompletedAction.h"

void RegisterActionTypes(engine::ComponentRegistry& registry) {
    // Level files refer to these strings, so a renamed class must keep its old string, odd
    // spelling included, for existing levels to match.
    registry.Register<ControllPointCompletedAction>("ControllPointCompletedAction");
    registry.Register<ActionShow>("ActionShow");
    registry.Register<ActionGameObjectOn>("ActionGameObjectOn");
    registry.Register<ActionGameObjectOff>("ActionGameObjectOff");
    registry.Register<ActionWinWithDelay>("ActionWinWithDelay");
    registry.Register<ActionLooseWithDelay>("ActionLooseWithDelay");
    registry.Register<ActionEquipCostumizationElement>("ActionEquipCostumizationElement");
    registry.Register<ActionReplaceCostumizationElement>("ActionReplaceCostumizationElement");
}
