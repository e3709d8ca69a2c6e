// The standard easing curves: each maps linear progress 0..1 to eased progress, 0 and 1 exact.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/core/EnumRange.h"

namespace engine {

// Values are stored in content files: append only, never renumber.
enum class Ease : std::uint8_t {
    Unset = 0,  // the service's default curve (TweenSettings::defaultEase)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

constexpr float kDefaultBackOvershoot = 1.70158f;
constexpr float kEaseDefault = std::numeric_limits<float>::quiet_NaN();

// `amount` is the overshoot of the back curves and the amplitude of the elastic ones (NaN: the
// usual 1.70158 and 1); `period` is the elastic period (0: the usual 0.3, 0.45 for in-out).
// Unset evaluates as Linear here; the tween service resolves it to its default first.
float EaseValue(Ease ease, float t, float amount = kEaseDefault, float period = 0);

const char* EaseName(Ease ease);
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
constexpr EnumRange EnumRangeOf(Ease) { return {0, kEaseCount - 1}; }

}  // namespace engine
