#include "gameplay/presentation/WalkCycle.h"

#include <cmath>

namespace {
// Less than this is the rounding of a standing figure's place, not a step.
constexpr float kLeastTravel = 1e-4f;
}  // namespace

void WalkCycle::Step(float dx, float dt, const Settings& settings) {
    if (!(dt > 0)) return;
    const float travel = std::fabs(dx);
    if (travel / dt > settings.fastest || !std::isfinite(travel)) {
        Stand();
        return;
    }
    if (travel > kLeastTravel) {
        still_ = 0;
        standing_ = 0;
        // The first step shows the first frame; later ones move on by the ground covered.
        if (frame_ == kStand)
            phase_ = 0;
        else if (settings.stride > 0)
            phase_ = std::fmod(phase_ + travel / settings.stride, static_cast<float>(kWalkFrames));
        frame_ = 1 + static_cast<int>(phase_) % kWalkFrames;
        return;
    }
    still_ += dt;
    if (frame_ != kStand && still_ >= settings.settle) Stand();
    else if (frame_ == kStand) standing_ += dt;
}

void WalkCycle::Stand() {
    frame_ = kStand;
    phase_ = 0;
    still_ = 0;
    standing_ = 0;
}
