/*
 * Ties the level module's component classes to the strings the registry knows them by, all in one
 * pass over the registry passed in; the function keeps no state of its own. LevelChecker hands a
 * registry of the same type to its scene and level readers, so a component has to be registered
 * before a file that names it is read.
 */
#include "levels/RegisterLevelTypes.h"

#include "levels/BGContentLoader.h"
#include "levels/GameEndCounter.h"
#include "levels/GameLevelController.h"
#include "levels/LevelLoaderView.h"
#include "levels/LevelPrefabLoader.h"
#include "levels/LevelStartCounter.h"
#include "levels/LevelStarter.h"
#include "platform/content/ContentPackage.h"
#include "levels/SGLevelPrefabLoader.h"
#include "levels/StarCounter.h"
#include "levels/StarUI.h"
#include "levels/StarViewUI.h"
#include "levels/TestPanelUI.h"
#include "levels/TotalStarsCounter.h"
#include "levels/DownloadFailedWindow.h"
#include "levels/RequiredUpdateMainBuildView.h"
#include "levels/SGPatcherControl.h"
#include "levels/SGPatcherLoaderView.h"
#include "levels/UpdateInfoShower.h"
#include "levels/UpdateInfoWindow.h"

// A new component of this module needs its line here as well as its include above.
void RegisterLevelTypes(engine::ComponentRegistry& registry) {
    registry.Register<GameLevelController>("GameLevelController");
    registry.Register<GameEndCounter>("GameEndCounter");
    registry.Register<LevelStartCounter>("LevelStartCounter");
    // The string is written out by hand and leaves out the namespace. Renaming a class therefore
    // does not change the name that files use, while changing the string does.
    registry.Register<Framework::LevelPrefabLoader>("LevelPrefabLoader");
    registry.Register<Framework::SGLevelPrefabLoader>("SGLevelPrefabLoader");
    registry.Register<engine::content::PackageLoader>("PackageLoader");
    registry.Register<BGContentLoader>("BGContentLoader");
    registry.Register<LevelStarter>("LevelStarter");
    registry.Register<LevelLoaderView>("LevelLoaderView");
    registry.Register<StarCounter>("StarCounter");
    registry.Register<TotalStarsCounter>("TotalStarsCounter");
    registry.Register<StarViewUI>("StarViewUI");
    registry.Register<StarUI>("StarUI");
    registry.Register<TestPanelUI>("TestPanelUI");
    registry.Register<DownloadFailedWindow>("DownloadFailedWindow");
    registry.Register<SGPatcherControl>("SGPatcherControl");
    registry.Register<SGPatcherLoaderView>("SGPatcherLoaderView");
    registry.Register<UpdateInfoWindow>("UpdateInfoWindow");
    registry.Register<UpdateInfoShower>("UpdateInfoShower");
    registry.Register<RequiredUpdateMainBuildView>("RequiredUpdateMainBuildView");
}
