#include "WindowedScenario.h"

#include <thread>

namespace crossroads::desktop {

void WaitForFrame(std::chrono::steady_clock::time_point& next, std::chrono::microseconds frame) {
    auto now = std::chrono::steady_clock::now();
    if (next.time_since_epoch().count() == 0 || now - next > std::chrono::milliseconds(100)) next = now;
    next += frame;
    std::this_thread::sleep_until(next);
}

bool WindowedScenario::Frame(GameHost&) {
    if (!window_.PumpEvents()) return false;
    window_.Present();
    if (paced_) WaitForFrame(next_, std::chrono::microseconds(16667));
    return true;
}

std::optional<std::string> WindowedScenario::Screenshot(GameHost&, const std::filesystem::path& file) {
    return window_.Screenshot(file);
}

}  // namespace crossroads::desktop
