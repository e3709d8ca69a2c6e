/*
 * Ties the app's component types to the names that scene and level files refer to them by.
 */
#include "app/RegisterAppTypes.h"

#include "app/FaultTrigger.h"
#include "app/GameSceneContext.h"
#include "app/GameSceneStarter.h"
#include "app/LoaderEndLoadAnim.h"
#include "app/PreloaderContext.h"
#include "app/PreloaderStarter.h"

// A component needs a row here before files can name it. The strings are part of the file format,
// so renaming a class must leave its string alone unless the files change too.
void RegisterAppTypes(engine::ComponentRegistry& registry) {
    registry.Register<PreloaderContext>("PreloaderContext");
    registry.Register<PreloaderStarter>("PreloaderStarter");
    registry.Register<LoaderEndLoadAnim>("LoaderEndLoadAnim");
    registry.Register<GameSceneContext>("GameSceneContext");
    registry.Register<GameSceneStarter>("GameSceneStarter");
    registry.Register<FaultTrigger>("FaultTrigger");
}
