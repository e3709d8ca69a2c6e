// Step sequences written as C++ coroutines: `co_await NextFrame{}`, `co_await WaitSeconds{0.5f}`,
// `co_await WaitUntil{pred}`, `co_await OtherRoutine()`. Started through Behaviour::StartCoroutine.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace engine {

struct NextFrame {};
struct WaitSeconds {
    float seconds;  // scaled game time
};
struct WaitSecondsRealtime {
    float seconds;  // unscaled time
};
struct WaitUntil {
    std::function<bool()> condition;
};

// Shared by a running routine and the handles that watch or stop it.
struct RoutineState {
    // Set when the routine returns, throws or is dropped, so it does not tell success from
    // failure.
    bool done = false;
    // A request that the scheduler reads in Tick; a routine that stops itself still runs on to its
    // next suspension.
    bool stopRequested = false;
};

class Routine;

namespace detail {
struct WaitFrame {
    long afterFrame;
};
struct WaitTime {
    double due;
    bool unscaled;
};
struct WaitChild {
    // Shared, so the parent can still read done after the child's frame is destroyed.
    std::shared_ptr<RoutineState> child;
};
using Wait = std::variant<std::monostate, WaitFrame, WaitTime, WaitUntil, WaitChild>;

// Starts a nested routine beside the one being resumed (same owner); defined by the scheduler.
std::shared_ptr<RoutineState> StartNested(Routine routine);
long CurrentFrame();
double CurrentTime(bool unscaled);
}  // namespace detail

// Owns the coroutine frame until Release hands it to the scheduler. It is move-only so that one
// owner destroys the frame, and a routine that is never started is freed by the destructor.
class Routine {
public:
    struct promise_type {
        detail::Wait wait;
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // The body does not begin when the routine function is called, but at the scheduler's
        // first resume.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Keeps the finished frame alive, so that Resume can ask done() and read error before
        // destroying it.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Stored rather than thrown out of resume(); the scheduler logs it and ends the routine.
        void unhandled_exception() { error = std::current_exception(); }

        // Because await_transform is overloaded, a routine can await just the types listed here.
        // Awaited in frame 10, this one is ready from frame 11.
        std::suspend_always await_transform(NextFrame) {
            wait = detail::WaitFrame{detail::CurrentFrame()};
            return {};
        }
        std::suspend_always await_transform(WaitSeconds w) {
            // The due time is absolute: 0.5 s awaited at time 2.0 is due at 2.5. Zero seconds
            // still suspends until a Tick checks it.
            wait = detail::WaitTime{detail::CurrentTime(false) + w.seconds, false};
            return {};
        }
        std::suspend_always await_transform(WaitSecondsRealtime w) {
            wait = detail::WaitTime{detail::CurrentTime(true) + w.seconds, true};
            return {};
        }
        auto await_transform(WaitUntil w) {
            struct Awaiter {
                bool ready;
                bool await_ready() const noexcept { return ready; }
                void await_suspend(std::coroutine_handle<>) const noexcept {}
                void await_resume() const noexcept {}
            };
            // A condition that already holds does not cost a frame.
            bool ready = w.condition();
            // When the condition holds, wait stays empty and await_ready skips the suspension, so
            // the body runs straight on.
            if (!ready) wait = std::move(w);
            return Awaiter{ready};
        }
        auto await_transform(Routine child);
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

inline auto Routine::promise_type::await_transform(Routine child) {
    struct Awaiter {
        std::shared_ptr<RoutineState> child;
        bool await_ready() const noexcept { return child->done; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    // Runs the child up to its first suspension under the same owner. If it ends there, the parent
    // continues without suspending. A child that throws or is stopped also counts as done; its
    // exception is logged, not passed to the parent.
    auto state = detail::StartNested(std::move(child));
    if (!state->done) wait = detail::WaitChild{state};
    return Awaiter{state};
}

// A handle to a started routine: stop it, or ask whether it has ended.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    // An empty handle counts as done, so waiting on one cannot hang.
    bool Done() const { return !state_ || state_->done; }
    void Stop() const {
        if (state_) state_->stopRequested = true;
    }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

}  // namespace engine
