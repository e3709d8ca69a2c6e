/*
 * Ties the lucky-find components' classes to the text names by which scene and level files ask for
 * them.
 */
#include "meta/finds/RegisterFindTypes.h"

#include "meta/finds/LuckyFindController.h"
#include "meta/finds/LuckyFindShower.h"
#include "meta/finds/LuckyFindView.h"

void RegisterFindTypes(engine::ComponentRegistry& registry) {
    registry.Register<LuckyFindController>("LuckyFindController");
    registry.Register<LuckyFindShower>("LuckyFindShower");
    registry.Register<LuckyFindView>("LuckyFindView");
}
