/*
 * The strings are matched against scene files, so changing one here needs the same change there.
 */
#include "gameplay/stars/RegisterStarTypes.h"

#include "gameplay/stars/LevelStarRater.h"
#include "gameplay/stars/WinStarsShower.h"

void RegisterStarTypes(engine::ComponentRegistry& registry) {
    registry.Register<LevelStarRater>("LevelStarRater");
    registry.Register<WinStarsShower>("WinStarsShower");
}
