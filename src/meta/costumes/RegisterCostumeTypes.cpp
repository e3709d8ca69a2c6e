/*
 * Ties the costume components' classes to the text names the registry knows them by.
 */
#include "meta/costumes/RegisterCostumeTypes.h"

#include "meta/costumes/CostumizationDBController.h"
#include "meta/costumes/CostumizationNode.h"
#include "meta/costumes/CostumizationNodeSpriteRender.h"
#include "meta/costumes/CostumizationSystemController.h"
#include "meta/costumes/CustomChanger.h"

// The strings stand apart from the class names: renaming a class leaves its string valid, while
// changing a string breaks the scene files that use it.
void RegisterCostumeTypes(engine::ComponentRegistry& registry) {
    registry.Register<CostumizationDBController>("CostumizationDBController");
    registry.Register<CostumizationSystemController>("CostumizationSystemController");
    registry.Register<CostumizationNode>("CostumizationNode");
    registry.Register<CostumizationNodeSpriteRender>("CostumizationNodeSpriteRender");
    registry.Register<CustomChanger>("CustomChanger");
}
