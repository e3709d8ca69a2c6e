// The size of the screen the game draws to, in pixels. The front end or the scenario runner
// sets it; headless it is a 1080 × 1920 portrait phone.
#pragma once

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // Non-positive sizes are refused with std::invalid_argument.
    static void SetSize(int width, int height);
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }

    // Seconds of no input before the device may dim and sleep; NeverSleep keeps it awake.
    static constexpr int NeverSleep = -1;
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);

    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
};

}  // namespace engine
