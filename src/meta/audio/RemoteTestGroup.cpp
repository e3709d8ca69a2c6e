/*
 * Both ids must match exactly, and the installed check comes before any access to the analytics.
 */
#include "meta/audio/RemoteTestGroup.h"

#include "platform/sdk/Sdk.h"

bool InRemoteTestGroup(std::string_view testId, std::string_view variant) {
    if (!sdk::Installed()) return false;
    auto& product = sdk::ProductAnalytics();
    return product.GetABTestingId() == testId && product.GetABTestingVariantId() == variant;
}
