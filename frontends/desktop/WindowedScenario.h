// A scenario played visibly: the runner's frames go to the window at the same fixed step, paced
// to the display's 60 Hz unless the run is to go as fast as it can (screenshot tests).
#pragma once

#include <chrono>
#include <fstream>

#include "DesktopWindow.h"
#include "ScenarioRunner.h"

namespace crossroads::desktop {

class WindowedScenario final : public ScenarioWindow {
public:
    WindowedScenario(DesktopWindow& window, bool paced) : window_(window), paced_(paced) {}
    // Writes a line for every frame shown: its wall-clock time in microseconds since the epoch
    // and 1 once the menu or a level is on screen (0 before), so that a benchmark outside the
    // process can read frame times and the time to the first useful frame.
    bool LogFramesTo(const std::filesystem::path& file);

    void HostStarted(GameHost& host) override { window_.Attach(host); }
    void HostStopping(GameHost&) override { window_.Detach(); }
    bool Frame(GameHost& host) override;
    std::optional<std::string> Screenshot(GameHost& host, const std::filesystem::path& file) override;

private:
    DesktopWindow& window_;
    bool paced_;
    std::chrono::steady_clock::time_point next_{};
    std::ofstream frameLog_;
};

// Sleeps until `next` (one frame after the last), never trying to make up for a long stall.
void WaitForFrame(std::chrono::steady_clock::time_point& next, std::chrono::microseconds frame);

}  // namespace crossroads::desktop
