// Runs the HTTP layer's deliveries, as the engine's frame does, until a condition holds or a
// generous bound passes (a bound against hanging, not a speed check).
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/net/Http.h"

namespace testsupport {

inline bool PumpUntil(engine::net::Http& http, const std::function<bool()>& done,
                      std::chrono::seconds bound = std::chrono::seconds(30)) {
    auto until = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        http.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
