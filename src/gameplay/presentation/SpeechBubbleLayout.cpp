#include "gameplay/presentation/SpeechBubbleLayout.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kDegrees = 57.29578f;
}

SpeechBubbleLayout::Placement SpeechBubbleLayout::Place(const Input& in) {
    const engine::Vector2 half = in.bubbleSize * 0.5f;
    const engine::Vector2 screen = in.canvasSize * 0.5f;
    const float reach = std::max(0.0f, half.x - in.cornerInset);
    Placement p;
    // The designed place, moved only as far as the tail needs to reach the speaker, then kept on
    // the screen (the screen wins: a bubble cut off says nothing).
    float x = std::clamp(in.designedX, in.speakerTop.x - reach, in.speakerTop.x + reach);
    const float left = -screen.x + in.margin + half.x, right = screen.x - in.margin - half.x;
    x = left <= right ? std::clamp(x, left, right) : 0.0f;
    float y = in.speakerTop.y + in.gap + in.tailLength + half.y;
    // The tail hangs below the bubble: both stay above the options.
    if (in.panelTop) y = std::max(y, *in.panelTop + in.margin + in.tailLength + half.y);
    y = std::min(y, screen.y - in.topMargin - half.y);
    p.centre = {x, y};
    p.tailX = std::clamp(in.speakerTop.x - x, -reach, reach);
    const engine::Vector2 towards = in.speakerTop - TailBase(in, p);
    // A speaker level with the tail's base or above it (a bubble pushed down under the top bar)
    // gets a tail that leans as far as it may, and none straight over them.
    float angle = std::atan2(towards.x, std::max(-towards.y, 1.0f)) * kDegrees;
    p.tailAngle = std::clamp(angle, -in.maxTailAngle, in.maxTailAngle);
    return p;
}

engine::Vector2 SpeechBubbleLayout::TailBase(const Input& in, const Placement& p) {
    return {p.centre.x + p.tailX, p.centre.y - in.bubbleSize.y * 0.5f};
}

engine::Vector2 SpeechBubbleLayout::TailTip(const Input& in, const Placement& p) {
    const float a = p.tailAngle / kDegrees;
    return TailBase(in, p) + engine::Vector2{std::sin(a), -std::cos(a)} * in.tailLength;
}
