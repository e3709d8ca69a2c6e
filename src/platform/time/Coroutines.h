// Runs the routines started by components. A routine ends with its component: when the object
// leaves the active hierarchy or is destroyed, it is dropped at its next suspension point.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjRef.h"
#include "platform/time/Routine.h"

namespace engine {

class Coroutines {
public:
    Coroutines();
    ~Coroutines();
    Coroutines(const Coroutines&) = delete;
    Coroutines& operator=(const Coroutines&) = delete;
    static Coroutines& Current();

    // Runs the routine at once up to its first suspension.
    Coroutine Start(Component& owner, Routine routine);
    void StopAll(const Component& owner);
    std::size_t size() const { return entries_.size(); }

    // Resumes every routine whose wait is over; the engine calls it once per frame.
    void Tick();

    std::shared_ptr<RoutineState> StartNested(Routine routine);

private:
    struct Entry {
        ObjRef<Component> owner;
        unsigned deactivations;
        Routine::Handle handle;
        bool finished = false;
    };
    bool OwnerGone(const Entry& e) const;
    bool Ready(Entry& e) const;
    // Resumes entries_[index]; marks it finished when it ends, fails or is stopped.
    void Resume(std::size_t index);
    void Finish(Entry& e);

    std::vector<Entry> entries_;
    Component* resumingOwner_ = nullptr;
    int depth_ = 0;
    Coroutines* previous_ = nullptr;
};

}  // namespace engine
