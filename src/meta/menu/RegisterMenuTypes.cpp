/*
 * Registers the menu's views and controllers, the level error pair included, so that scene files
 * can use them.
 */
#include "meta/menu/RegisterMenuTypes.h"

#include "meta/menu/GamePanelView.h"
#include "meta/menu/LevelErrorController.h"
#include "meta/menu/LevelErrorView.h"
#include "meta/menu/LevelNumberShowerView.h"
#include "meta/menu/MenuController.h"
#include "meta/menu/MenuView.h"

// The strings repeat the class names; renaming one here breaks the scene files that use the old
// string.
void RegisterMenuTypes(engine::ComponentRegistry& registry) {
    registry.Register<MenuController>("MenuController");
    registry.Register<MenuView>("MenuView");
    registry.Register<GamePanelView>("GamePanelView");
    registry.Register<LevelNumberShowerView>("LevelNumberShowerView");
    registry.Register<LevelErrorView>("LevelErrorView");
    registry.Register<LevelErrorController>("LevelErrorController");
}
