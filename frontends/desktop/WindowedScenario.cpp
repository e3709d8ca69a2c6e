/*
 * Shows a scenario run in the window, one presented image per step. Frame pumps window events,
 * presents, logs and then sleeps; when PumpEvents returns false it returns false too, before
 * anything is drawn. WaitForFrame keeps the pace through a deadline that its caller owns between
 * calls.
 */
#include "WindowedScenario.h"

#include <thread>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace crossroads::desktop {

void WaitForFrame(std::chrono::steady_clock::time_point& next, std::chrono::microseconds frame) {
    auto now = std::chrono::steady_clock::now();
    // A zero deadline marks the first call. More than 100 ms behind, the schedule restarts from
    // now; a frame 30 ms late keeps its old deadline and returns at once until it has caught up.
    if (next.time_since_epoch().count() == 0 || now - next > std::chrono::milliseconds(100)) next = now;
    next += frame;
    std::this_thread::sleep_until(next);
}

namespace {

// The player sees the game proper: a level copy in the level folder, or the menu.
bool GameShown(GameHost& host) {
    const engine::World& world = host.engine().world();
    if (const engine::GameObject* levels = world.Find("[LEVELS]"); levels && levels->childCount() > 0) return true;
    const engine::GameObject* menu = world.Find("MenuView");
    const engine::GameObject* visual = menu ? menu->FindChild("Visual") : nullptr;
    return visual && visual->activeInHierarchy();
}

}  // namespace

bool WindowedScenario::LogFramesTo(const std::filesystem::path& file) {
    frameLog_.open(file);
    return frameLog_.good();
}

bool WindowedScenario::Frame(GameHost& host) {
    if (!window_.PumpEvents()) return false;
    window_.Present();
    if (frameLog_.is_open()) {
        auto now = std::chrono::duration_cast<std::chrono::microseconds>(window_.presentedAt().time_since_epoch());
        frameLog_ << now.count() << ' ' << (GameShown(host) ? 1 : 0) << '\n';
    }
    if (paced_) WaitForFrame(next_, std::chrono::microseconds(16667));
    return true;
}

std::optional<std::string> WindowedScenario::Screenshot(GameHost&, const std::filesystem::path& file) {
    return window_.Screenshot(file);
}

}  // namespace crossroads::desktop
