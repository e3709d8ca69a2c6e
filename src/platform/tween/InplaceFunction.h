// A move-only callable kept inside the object when its captures fit `Capacity` bytes, so that
// pooled records can hold callbacks without a heap allocation per use.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// Left undefined, so that only a function signature such as void() can be used, through the
// specialization below.
template <class Signature, std::size_t Capacity = 32>
class InplaceFunction;

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}

    // The constraint keeps this constructor from capturing an InplaceFunction itself, which would
    // wrap it in another layer instead of moving it.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, InplaceFunction> && std::is_invocable_r_v<R, F&, Args...>)
    InplaceFunction(F&& f) {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>) {
            // A null function or member pointer leaves the object empty, so operator bool reports
            // it truthfully.
            if (!f) return;
        }
        if constexpr (Fits<Fn>) {
            ::new (static_cast<void*>(buffer_)) Fn(std::forward<F>(f));
            // A lambda without captures becomes a plain function pointer that remembers Fn, which
            // the object's own type does not.
            invoke_ = [](void* p, Args... args) -> R { return (*static_cast<Fn*>(p))(std::forward<Args>(args)...); };
            // One function does both jobs: with a dst it moves the callable there and destroys the
            // source, with null it only destroys.
            manage_ = [](void* dst, void* src) {
                if (dst) ::new (dst) Fn(std::move(*static_cast<Fn*>(src)));
                static_cast<Fn*>(src)->~Fn();
            };
        } else {
            // Too big for the buffer: rare, and still correct, only no longer allocation-free.
            *reinterpret_cast<Fn**>(buffer_) = new Fn(std::forward<F>(f));
            invoke_ = [](void* p, Args... args) -> R { return (**static_cast<Fn**>(p))(std::forward<Args>(args)...); };
            manage_ = [](void* dst, void* src) {
                // Moving hands over the heap pointer, so Fn itself is not moved and nothing can
                // throw.
                if (dst) *static_cast<Fn**>(dst) = *static_cast<Fn**>(src);
                else delete *static_cast<Fn**>(src);
            };
        }
    }

    InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            // MoveFrom overwrites the buffer without destroying what it holds, so the old callable
            // must go first.
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { Reset(); }

    void Reset() {
        if (manage_) manage_(nullptr, buffer_);
        invoke_ = nullptr;
        manage_ = nullptr;
    }
    explicit operator bool() const { return invoke_ != nullptr; }
    // Check operator bool first: an empty object has no function to call. The const_cast lets a
    // const object run a callable that changes its own captures.
    R operator()(Args... args) const { return invoke_(const_cast<std::byte*>(buffer_), std::forward<Args>(args)...); }

    // Whether a callable of type F is stored without allocating.
    template <class F>
    static constexpr bool Fits = sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) &&
                                 std::is_nothrow_move_constructible_v<F>;

private:
    void MoveFrom(InplaceFunction& other) {
        if (other.manage_) other.manage_(buffer_, other.buffer_);
        invoke_ = other.invoke_;
        manage_ = other.manage_;
        // Empties the source, so its destructor does not destroy or free the callable a second
        // time.
        other.invoke_ = nullptr;
        other.manage_ = nullptr;
    }

    // Capacity must be at least the size of a pointer, which is what a large callable keeps here.
    alignas(std::max_align_t) std::byte buffer_[Capacity]{};
    R (*invoke_)(void*, Args...) = nullptr;
    void (*manage_)(void* dst, void* src) = nullptr;
};

}  // namespace engine
