#include "platform/render/Screen.h"

#include <stdexcept>

namespace engine {
namespace {
int screenWidth = Screen::kDefaultWidth;
int screenHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("screen size must be positive");
    screenWidth = width;
    screenHeight = height;
}

namespace {
// The system's own default: a few minutes without a touch.
int sleepTimeoutSeconds = 120;
}  // namespace

int Screen::sleepTimeout() { return sleepTimeoutSeconds; }
void Screen::SetSleepTimeout(int seconds) { sleepTimeoutSeconds = seconds; }

}  // namespace engine
