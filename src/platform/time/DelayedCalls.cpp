/*
 * Keeps a flat list of named calls, each with an owner and an absolute due time on the scaled
 * clock, and runs the due ones in Tick in the order they were scheduled. Cancelling only marks an
 * entry, so a running call may cancel itself or others; Tick erases the marked ones after its
 * loop, and until then size() still counts them.
 */
#include "platform/time/DelayedCalls.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/World.h"
#include "platform/time/Time.h"

namespace engine {
namespace {
DelayedCalls* current = nullptr;
}

DelayedCalls::DelayedCalls() : previous_(current) { current = this; }
DelayedCalls::~DelayedCalls() { current = previous_; }

DelayedCalls& DelayedCalls::Current() {
    if (!current) throw std::logic_error("no delayed-call scheduler is running");
    return *current;
}

void DelayedCalls::Schedule(Component& owner, std::string name, float delay, std::function<void()> call, float repeat) {
    // A negative delay counts as 0. An equal name replaces nothing: scheduling twice gives two
    // calls, and Cancel marks both.
    calls_.push_back({ObjRef<Component>(&owner), std::move(name), Time::timeAsDouble() + std::max(delay, 0.0f),
                      repeat, std::move(call)});
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name) {
    for (auto& c : calls_)
        if (c.owner.get() == &owner && c.name == name) c.cancelled = true;
}

void DelayedCalls::CancelAll(const Component& owner) {
    for (auto& c : calls_)
        if (c.owner.get() == &owner) c.cancelled = true;
}

bool DelayedCalls::IsPending(const Component& owner, std::string_view name) const {
    for (auto& c : calls_)
        if (!c.cancelled && c.owner.get() == &owner && c.name == name) return true;
    return false;
}

bool DelayedCalls::IsPending(const Component& owner) const {
    for (auto& c : calls_)
        if (!c.cancelled && c.owner.get() == &owner) return true;
    return false;
}

void DelayedCalls::Tick() {
    // A Tick from inside a call would erase entries under the outer loop's indices.
    if (ticking_) return;
    ticking_ = true;
    const double now = Time::timeAsDouble();
    // Calls scheduled from inside a call wait for the next frame at the earliest.
    const std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (calls_[i].cancelled) continue;
        Component* owner = calls_[i].owner.get();
        if (!owner) {
            calls_[i].cancelled = true;
            continue;
        }
        if (calls_[i].due > now) continue;
        // The vector may grow inside the call: copy what we need first.
        std::function<void()> call = calls_[i].repeat > 0 ? calls_[i].call : std::move(calls_[i].call);
        // Settled before the call runs, so the call can cancel its own repeats. The next due time
        // builds on the old one, not on now, and each Tick runs an entry at most once: due 1.0
        // with repeat 0.5 at time 2.2 runs once, then is due at 1.5 and catches up over the next
        // Ticks.
        if (calls_[i].repeat > 0) calls_[i].due += calls_[i].repeat;
        else calls_[i].cancelled = true;
        std::string what = "delayed call " + calls_[i].name;
        World::SafeCall(*owner, what, call);
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    ticking_ = false;
}

}  // namespace engine
