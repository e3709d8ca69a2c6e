/*
 * Enters the push initializer in the registry under its class name.
 */
#include "services/push/RegisterPushTypes.h"

#include "services/push/FirebaseRemoutPushInitializator.h"

void RegisterPushTypes(engine::ComponentRegistry& registry) {
    registry.Register<FirebaseRemoutPushInitializator>("FirebaseRemoutPushInitializator");
}
