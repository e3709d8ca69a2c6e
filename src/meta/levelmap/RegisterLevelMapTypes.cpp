/*
 * Gives the level map's components the names under which scene files ask for them. Renaming a
 * class leaves scenes working as long as its string stays; changing a string breaks the scenes
 * that use it.
 */
#include "meta/levelmap/RegisterLevelMapTypes.h"

#include "meta/levelmap/EpisodeController.h"
#include "meta/levelmap/LevelMapFiller.h"
#include "meta/levelmap/LevelMapItem.h"
#include "meta/levelmap/LevelMapItemLevelLoader.h"
#include "meta/levelmap/LevelMapItemStarShower.h"
#include "meta/levelmap/LevelMapView.h"
#include "meta/levelmap/LevelsField.h"

void RegisterLevelMapTypes(engine::ComponentRegistry& registry) {
    registry.Register<LevelMapView>("LevelMapView");
    registry.Register<LevelsField>("LevelsField");
    registry.Register<LevelMapItem>("LevelMapItem");
    registry.Register<LevelMapItemLevelLoader>("LevelMapItemLevelLoader");
    registry.Register<LevelMapItemStarShower>("LevelMapItemStarShower");
    registry.Register<LevelMapFiller>("LevelMapFiller");
    registry.Register<EpisodeController>("EpisodeController");
}
