// Calls scheduled by name on a component, in scaled game time. They stand still while the time
// scale is 0 and are dropped when their component is destroyed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjRef.h"

namespace engine {

class DelayedCalls {
public:
    DelayedCalls();
    ~DelayedCalls();
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;
    static DelayedCalls& Current();

    // `repeat` > 0 calls again every `repeat` seconds until cancelled.
    void Schedule(Component& owner, std::string name, float delay, std::function<void()> call, float repeat = 0);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, std::string_view name) const;
    bool IsPending(const Component& owner) const;
    std::size_t size() const { return calls_.size(); }

    // Runs what is due at the current game time; the engine calls it once per frame.
    void Tick();

private:
    struct Call {
        ObjRef<Component> owner;
        std::string name;
        double due;
        float repeat;
        std::function<void()> call;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    bool ticking_ = false;
    DelayedCalls* previous_ = nullptr;
};

}  // namespace engine
