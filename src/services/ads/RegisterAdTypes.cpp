/*
 * Registers both ad systems under their class names, the strings a lookup must use.
 */
#include "services/ads/RegisterAdTypes.h"

#include "services/ads/AppLovinAdSystem.h"
#include "services/ads/DummyAdSystem.h"

void RegisterAdTypes(engine::ComponentRegistry& registry) {
    registry.Register<AppLovinAdSystem>("AppLovinAdSystem");
    registry.Register<DummyAdSystem>("DummyAdSystem");
}
