/*
 * Makes the pool's two component types known to the registry under their names.
 */
#include "framework/Pool/RegisterPoolTypes.h"

#include "framework/Pool/PoolManager.h"
#include "framework/Pool/PoolObject.h"

void RegisterPoolTypes(engine::ComponentRegistry& registry) {
    registry.Register<PoolManager>("PoolManager");
    registry.Register<PoolObject>("PoolObject");
}
