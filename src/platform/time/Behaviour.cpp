/*
 * Forwards a component's delayed calls and routines to whichever DelayedCalls and Coroutines
 * schedulers are current, with the component itself as owner. No state is kept here, and without a
 * live scheduler these calls throw std::logic_error.
 */
#include "platform/time/Behaviour.h"

#include "platform/time/Coroutines.h"
#include "platform/time/DelayedCalls.h"

namespace engine {

void Behaviour::Invoke(std::string name, float delay, std::function<void()> call) {
    DelayedCalls::Current().Schedule(*this, std::move(name), delay, std::move(call));
}

void Behaviour::InvokeRepeating(std::string name, float delay, float repeat, std::function<void()> call) {
    // The repeat must be above 0 to recur; 0 or less gives a single call.
    DelayedCalls::Current().Schedule(*this, std::move(name), delay, std::move(call), repeat);
}

void Behaviour::CancelInvoke(std::string_view name) { DelayedCalls::Current().Cancel(*this, name); }
void Behaviour::CancelInvoke() { DelayedCalls::Current().CancelAll(*this); }
bool Behaviour::IsInvoking(std::string_view name) const { return DelayedCalls::Current().IsPending(*this, name); }

Coroutine Behaviour::StartCoroutine(Routine routine) { return Coroutines::Current().Start(*this, std::move(routine)); }
void Behaviour::StopAllCoroutines() { Coroutines::Current().StopAll(*this); }

}  // namespace engine
