/*
 * Holds the frame clock behind static getters that read the current Time object. Each frame needs
 * one BeginFrame, then NextFixedStep until it returns false; in between, deltaTime gives the fixed
 * step. EndFixedSteps leaves that mode directly.
 */
#include "platform/time/Time.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
Time* current = nullptr;
}

Time::Time() : previous_(current) { current = this; }
Time::~Time() { current = previous_; }

Time& Time::Current() {
    if (!current) throw std::logic_error("no engine clock is running");
    return *current;
}

float Time::deltaTime() {
    Time& t = Current();
    return t.inFixedStep_ ? t.fixedDelta_ : t.delta_;
}
float Time::unscaledDeltaTime() { return Current().unscaledDelta_; }
float Time::time() { return static_cast<float>(Current().time_); }
// Keeps the precision that the float version loses as the running time grows.
double Time::timeAsDouble() { return Current().time_; }
float Time::unscaledTime() { return static_cast<float>(Current().unscaledTime_); }
float Time::timeScale() { return Current().timeScale_; }
void Time::SetTimeScale(float scale) {
    if (scale < 0) throw std::invalid_argument("time scale below 0");
    Current().timeScale_ = scale;
}
float Time::fixedDeltaTime() { return Current().fixedDelta_; }
float Time::maximumDeltaTime() { return Current().maximumDelta_; }
void Time::SetMaximumDeltaTime(float seconds) { Current().maximumDelta_ = seconds; }
long Time::frameCount() { return Current().frame_; }

void Time::BeginFrame(float unscaledSeconds) {
    // A 1 s hitch under the default limit counts as 1/3 s, so even unscaled time falls behind real
    // time.
    unscaledDelta_ = std::clamp(unscaledSeconds, 0.0f, maximumDelta_);
    delta_ = unscaledDelta_ * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    fixedAccumulator_ += delta_;
    ++frame_;
}

bool Time::NextFixedStep() {
    // A little slack so that 0.02 s frames give exactly one step despite rounding.
    if (fixedAccumulator_ + 1e-7 < fixedDelta_) {
        inFixedStep_ = false;
        return false;
    }
    // The remainder carries over to later frames: 0.05 s accumulated gives two steps of 0.02 and
    // leaves 0.01.
    fixedAccumulator_ -= fixedDelta_;
    inFixedStep_ = true;
    return true;
}

void Time::EndFixedSteps() { inFixedStep_ = false; }

}  // namespace engine
