/*
 * Adds up frame time and throws its message once the threshold is reached.
 */
#include "app/FaultTrigger.h"

#include <stdexcept>

#include "platform/time/Time.h"

void FaultTrigger::Update() {
    if (raised_) return;
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ < afterSeconds) return;
    // Set before the throw, as nothing after it runs; otherwise every later Update would throw
    // again.
    raised_ = true;
    throw std::runtime_error(message);
}
