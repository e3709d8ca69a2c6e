/*
 * Offers the inline curve formulas as an ordinary function and turns Ease values into text.
 */
#include "platform/tween/Ease.h"

#include "platform/tween/EaseCurve.h"

namespace engine {

float EaseValue(Ease ease, float t, float amount, float period) { return ease_curve::Evaluate(ease, t, amount, period); }

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease and a new curve needs its name
    // appended.
    static const char* const names[] = {
        "Unset",     "Linear",     "InSine",      "OutSine",   "InOutSine",  "InQuad",      "OutQuad",
        "InOutQuad", "InCubic",    "OutCubic",    "InOutCubic", "InQuart",   "OutQuart",    "InOutQuart",
        "InQuint",   "OutQuint",   "InOutQuint",  "InExpo",    "OutExpo",    "InOutExpo",   "InCirc",
        "OutCirc",   "InOutCirc",  "InElastic",   "OutElastic", "InOutElastic", "InBack",   "OutBack",
        "InOutBack", "InBounce",   "OutBounce",   "InOutBounce"};
    auto i = static_cast<int>(ease);
    // A value beyond the enum gives "?" instead of reading past the table.
    return i >= 0 && i < kEaseCount ? names[i] : "?";
}

}  // namespace engine
