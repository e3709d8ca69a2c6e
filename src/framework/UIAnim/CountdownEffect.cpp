/*
 * Applies an effect on the first start and resets it once the countdown has drained.
 */
#include "framework/UIAnim/CountdownEffect.h"

#include <algorithm>

#include "platform/time/Time.h"

void CountdownEffect::StartEffect(float _time) {
    // Overlapping starts do not add up: with 3 s left, a start of 5 gives 5 and a start of 2
    // leaves 3.
    countdownTime = std::max(countdownTime, _time);
    if (!countdownIsStarted) {
        ApplyEffect();
        countdownIsStarted = true;
    }
}

void CountdownEffect::Update() {
    if (!countdownIsStarted) return;
    countdownTime -= engine::Time::deltaTime();
    if (countdownTime <= 0) CountDownEnd();
}

void CountdownEffect::CountDownEnd() {
    countdownIsStarted = false;
    ResetEffect();
}
