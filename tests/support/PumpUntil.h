// Runs the HTTP layer's deliveries, as the engine's frame does, until a condition holds or a
// generous bound passes (a bound against hanging, not a speed check).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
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

// Sends one request and pumps until it answers (a failed expectation when it never does).
inline std::optional<engine::net::HttpResponse> Fetch(engine::net::Http& http, engine::net::HttpRequest request) {
    std::optional<engine::net::HttpResponse> got;
    http.Send(std::move(request), [&](const engine::net::HttpResponse& r) { got = r; });
    if (!PumpUntil(http, [&] { return got.has_value(); })) ADD_FAILURE() << "no answer within the bound";
    return got;
}

}  // namespace testsupport
