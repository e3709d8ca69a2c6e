/*
 * Each late update feeds the sideways movement since the last one into the walk cycle, then draws
 * the resulting frame on the layers and poses the figure node. The pose is always computed from
 * the place and scale saved by Bind, so offsets never build up.
 */
#include "gameplay/presentation/HeroWalkAnimator.h"

#include <cmath>
#include <numbers>

#include "platform/time/Time.h"

namespace {
// How high the figure is in each frame, as a share of `bob`: highest with a foot lifted.
constexpr float kRise[WalkCycle::kWalkFrames + 1] = {0, 1, 0.4f, 1, 0.4f};
}  // namespace

void HeroWalkAnimator::Bind() {
    // Binding twice would save an already bobbing or breathing pose as the rest pose.
    if (bound_) return;
    bound_ = true;
    shown_.clear();
    shown_.reserve(layers.size());
    for (const auto& layer : layers) shown_.emplace_back(layer);
    if (const engine::Transform* t = figure.get()) {
        figurePlace_ = t->localPosition();
        figureScale_ = t->localScale();
    }
}

WalkCycle::Settings HeroWalkAnimator::Settings() const {
    WalkCycle::Settings settings;
    settings.stride = stride;
    return settings;
}

void HeroWalkAnimator::LateUpdate() {
    Bind();
    const engine::Vector3 now = transform().position();
    // The first update after an enable only records the position, so a move made while disabled
    // does not count as walking.
    if (fresh_) {
        fresh_ = false;
    } else {
        cycle_.Step(now.x - last_.x, engine::Time::deltaTime(), Settings());
    }
    last_ = now;
    Apply();
}

void HeroWalkAnimator::OnDisable() {
    cycle_.Stand();
    // Unbound, the saved place is still zero, and applying it would shift the figure.
    if (bound_) Apply();
}

int HeroWalkAnimator::Shown() const {
    if (cycle_.walking()) return cycle_.frame();
    const float stood = cycle_.standingFor();
    // With 3.6 and 0.14, he blinks from 3.6 to 3.74 seconds stood, then from 7.2; the >= test
    // prevents a blink at the moment he stops.
    if (blinkEvery > 0 && stood >= blinkEvery && std::fmod(stood, blinkEvery) < blinkFor) return WalkLayer::kBlink;
    return WalkCycle::kStand;
}

void HeroWalkAnimator::Apply() {
    const int frame = Shown();
    for (WalkLayer& layer : shown_) layer.Show(frame);
    engine::Transform* node = figure.get();
    if (!node) return;
    engine::Vector3 place = figurePlace_, scale = figureScale_;
    if (!cycle_.walking()) {
        if (breath != 0 && breathPeriod > 0) {
            const float t = std::fmod(cycle_.standingFor(), breathPeriod) / breathPeriod;
            const float depth = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * t);
            scale.y = figureScale_.y * (1 + breath * depth);
            // Growing about the centre would lift the feet off the ground: the node moves to keep them.
            place.y += feet * (figureScale_.y - scale.y);
        }
    } else {
        place.y += bob * kRise[frame];
    }
    node->SetLocalPosition(place);
    node->SetLocalScale(scale);
}
