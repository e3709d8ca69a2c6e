/*
 * Drives C++ coroutines frame by frame: Start runs a routine to its first suspension, its promise
 * records what it waits for, and Tick resumes it once Ready says so. A stop request or a lost
 * owner takes effect in Tick, which then destroys the coroutine frame. Entries keep their index
 * while routines run, because a resumed routine can start others; finished ones are erased at the
 * end of Tick.
 */
#include "platform/time/Coroutines.h"

#include <stdexcept>

#include "platform/core/World.h"
#include "platform/time/Time.h"

namespace engine {
namespace {
Coroutines* current = nullptr;
}

namespace detail {
std::shared_ptr<RoutineState> StartNested(Routine routine) { return Coroutines::Current().StartNested(std::move(routine)); }
long CurrentFrame() { return Time::frameCount(); }
double CurrentTime(bool unscaled) { return unscaled ? Time::unscaledTime() : Time::timeAsDouble(); }
}  // namespace detail

// Schedulers stack: the newest is current and its destructor brings back the one before, so
// destroy them in reverse order of creation.
Coroutines::Coroutines() : previous_(current) { current = this; }

Coroutines::~Coroutines() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    current = previous_;
}

Coroutines& Coroutines::Current() {
    if (!current) throw std::logic_error("no coroutine scheduler is running");
    return *current;
}

Coroutine Coroutines::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    // Taken now because the routine may finish inside Resume, which destroys the promise; the
    // shared state outlives it.
    auto state = handle.promise().state;
    if (!owner.gameObject().activeInHierarchy()) {
        // As in mainstream engines, an inactive object cannot run routines.
        handle.destroy();
        state->done = true;
        return Coroutine(state);
    }
    entries_.push_back({ObjRef<Component>(&owner), owner.deactivations(), handle});
    // Start can be called from inside a running routine, so the outer owner is put back afterwards
    // for that routine's later nested awaits.
    Component* saved = resumingOwner_;
    resumingOwner_ = &owner;
    Resume(entries_.size() - 1);
    resumingOwner_ = saved;
    return Coroutine(state);
}

std::shared_ptr<RoutineState> Coroutines::StartNested(Routine routine) {
    if (!resumingOwner_) throw std::logic_error("a nested routine needs a running routine");
    return Start(*resumingOwner_, std::move(routine)).state();
}

void Coroutines::StopAll(const Component& owner) {
    // Only marks the routines: the caller may be one of them, and a running frame must not be
    // destroyed.
    for (auto& e : entries_)
        if (e.owner.get() == &owner) e.handle.promise().state->stopRequested = true;
}

bool Coroutines::OwnerGone(const Entry& e) const {
    Component* owner = e.owner.get();
    // Comparing the count with the one stored at the start also catches an object switched off and
    // on again between two Ticks.
    return !owner || owner->destroyPending() || owner->deactivations() != e.deactivations ||
           !owner->gameObject().activeInHierarchy();
}

bool Coroutines::Ready(Entry& e) const {
    auto& wait = e.handle.promise().wait;
    if (std::holds_alternative<std::monostate>(wait)) return true;
    if (auto* f = std::get_if<detail::WaitFrame>(&wait)) return Time::frameCount() > f->afterFrame;
    if (auto* t = std::get_if<detail::WaitTime>(&wait))
        return (t->unscaled ? Time::unscaledTime() : Time::timeAsDouble()) >= t->due;
    if (auto* u = std::get_if<WaitUntil>(&wait)) {
        bool ready = false;
        World::SafeCall(*e.owner.get(), "routine condition", [&] { ready = u->condition(); });
        return ready;
    }
    // A child is stored after its parent, so a parent at its earlier index sees the end one Tick
    // after the child finishes there.
    if (auto* c = std::get_if<detail::WaitChild>(&wait)) return c->child->done;
    return true;
}

void Coroutines::Finish(Entry& e) {
    e.finished = true;
    if (e.handle) {
        // Must come before destroy, since the promise lives in the frame.
        e.handle.promise().state->done = true;
        e.handle.destroy();
        e.handle = {};
    }
}

void Coroutines::Resume(std::size_t index) {
    Routine::Handle handle = entries_[index].handle;
    handle.promise().wait = std::monostate{};
    ++depth_;
    handle.resume();
    --depth_;
    Entry& e = entries_[index];  // the vector may have grown while the routine ran
    if (handle.done()) {
        if (auto error = handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                if (Component* owner = e.owner.get()) World::LogException(*owner, "routine", ex.what());
            } catch (...) {
                if (Component* owner = e.owner.get()) World::LogException(*owner, "routine", "unknown exception");
            }
        }
        Finish(e);
    }
}

void Coroutines::Tick() {
    // Routines started during this pass have already run to their first suspension and are first
    // checked in the next Tick.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.finished) continue;
        if (e.handle.promise().state->stopRequested || OwnerGone(e)) {
            Finish(e);
            continue;
        }
        if (!Ready(e)) continue;
        resumingOwner_ = entries_[i].owner.get();
        Resume(i);
        resumingOwner_ = nullptr;
    }
    // A Tick made from inside a running routine must not erase, as the outer Resume still holds an
    // index.
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.finished; });
}

}  // namespace engine
