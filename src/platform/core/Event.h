// Multicast callback lists. A raise walks the list as it was when the raise began, so handlers
// may add or remove handlers (themselves included) while it runs.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SlotBase {
    bool connected = true;
};
}  // namespace detail

// Ends a subscription when destroyed. A handler whose token is gone is never called again, even
// by a raise that is already under way, so a dead subscriber cannot be reached.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SlotBase> slot, std::function<void()> detach)
        : slot_(std::move(slot)), detach_(std::move(detach)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            slot_ = std::move(other.slot_);
            detach_ = std::move(other.detach_);
            other.detach_ = nullptr;
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto slot = slot_.lock()) slot->connected = false;
        if (detach_) detach_();
        detach_ = nullptr;
        slot_.reset();
    }
    bool Connected() const {
        auto slot = slot_.lock();
        return slot && slot->connected;
    }

private:
    std::weak_ptr<detail::SlotBase> slot_;
    std::function<void()> detach_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = const void*;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler for as long as the returned token lives.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = AddSlot(std::move(handler));
        std::weak_ptr<State> weakState = state_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription(slot, [weakState, weakSlot] {
            if (auto state = weakState.lock())
                if (auto s = weakSlot.lock()) state->Remove(s.get());
        });
    }

    // Adds a handler that stays until Remove is called with the returned id (the `+=` form).
    HandlerId Add(Handler handler) { return AddSlot(std::move(handler)).get(); }

    // Removes a handler added with Add. A raise in progress still reaches it, as the list that
    // raise walks was taken before the removal.
    void Remove(HandlerId id) { state_->Remove(id); }

    bool Empty() const { return state_->slots->empty(); }
    std::size_t Count() const { return state_->slots->size(); }
    void Clear() { state_->slots = std::make_shared<const List>(); }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = state_->slots;  // no copy of the list itself
        for (const auto& slot : *snapshot)
            if (slot->connected) slot->handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Slot : detail::SlotBase {
        explicit Slot(Handler h) : handler(std::move(h)) {}
        Handler handler;
    };
    using List = std::vector<std::shared_ptr<Slot>>;
    struct State {
        std::shared_ptr<const List> slots = std::make_shared<const List>();
        void Remove(HandlerId id) {
            auto next = std::make_shared<List>(*slots);
            for (auto it = next->begin(); it != next->end(); ++it) {
                if (it->get() == id) {
                    next->erase(it);
                    break;
                }
            }
            slots = std::move(next);
        }
    };

    std::shared_ptr<Slot> AddSlot(Handler handler) {
        auto slot = std::make_shared<Slot>(std::move(handler));
        auto next = std::make_shared<List>(*state_->slots);
        next->push_back(slot);
        state_->slots = std::move(next);
        return slot;
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
