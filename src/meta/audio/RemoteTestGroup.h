// Whether remote configuration placed the player in one variant of one A/B test; without the
// analytics layer, or with no test, the player is in none.
#pragma once

#include <string_view>

bool InRemoteTestGroup(std::string_view testId, std::string_view variant);
