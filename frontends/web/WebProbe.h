// What the browser tests read of a running game, as one line of JSON: the coins, the level, whether
// the win screen or the choice panel shows, and where on the canvas a target or the right option
// sits, so that a test plays by real touch events at those points.
#pragma once

#include <string>

#include "GameHost.h"
#include "Letterbox.h"

namespace crossroads::web {

class WebProbe {
public:
    // `target`: a scenario target (`Type.field`, `/Root/Child`, `Type[KEY]`); empty for none.
    static std::string Read(GameHost& host, const desktop::Letterbox& box, const std::string& target);
};

}  // namespace crossroads::web
