// The tweening service: tweens change one value from its value at their start to an end value
// over a duration along an easing curve, on scaled game time, after the frame's Update.
//
//   Tweens::Init();                                      // once, for the running engine
//   Tweens::Move(transform, {4, 2, 0}, 1.5f).SetEase(Ease::OutBack, 1.2f).OnComplete([] {...});
//   Tweens::Rotate(transform, {0, 0, 720}, 2, RotateMode::FullTurn).SetLoops(-1);
//   Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5f).SetTarget(this);
//   Tweens::Float(0, 1, 0.3f, [&](float v) { ... });     // no getter: a fixed start value
//   Tween seq = Tweens::Sequence();
//   seq.Append(Tweens::Scale(t, 1.2f, 0.1f)).Append(Tweens::Scale(t, 1, 0.1f)).AppendCallback(f);
//   seq.Pause(); seq.Rewind(); seq.Kill();               // stale handles are harmless
//   Tweens::KillTarget(&transform);                      // every tween started on it
//
// Transform tweens target their transform; getter/setter tweens should SetTarget the object
// whose data they touch, so they end quietly when it dies. A tween starts on its own in the
// frame it is made (the value is read then), advances from the next frame, and reads its
// start value after its delay. Records are pooled: starting and ending tweens allocates
// nothing once the pool has grown to the peak number of tweens.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tween.h"

namespace engine {

struct TweenSettings {
    Ease defaultEase = Ease::OutQuad;  // what Ease::Unset and unset tweens use
    bool defaultAutoKill = true;
    std::size_t initialCapacity = 256;  // records made up front
};

template <class V>
concept TweenValue = std::same_as<V, float> || std::same_as<V, Vector2> || std::same_as<V, Vector3> ||
                     std::same_as<V, engine::Color>;

namespace tween_detail {
struct Core;
struct Cold;
struct Chunk;
using Setter = InplaceFunction<void(const float*), 32>;
using Getter = InplaceFunction<void(float*), 32>;

// Where a tween's values go, in 16 bytes of the record the update walks: a small trivially
// copyable callable (a lambda capturing one pointer) lives here itself, anything else is called
// through the setter kept in the cold record.
class ValueSink {
public:
    template <class F>
    static constexpr bool Holds = sizeof(F) <= sizeof(void*) && alignof(F) <= alignof(void*) &&
                                  std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>;

    ValueSink() = default;
    template <class F>
        requires(Holds<std::decay_t<F>> && std::is_invocable_v<std::decay_t<F>&, const float*>)
    explicit ValueSink(F&& f) {
        using Fn = std::decay_t<F>;
        ::new (static_cast<void*>(state_)) Fn(std::forward<F>(f));
        apply_ = [](std::byte* state, const float* v) { (*std::launder(reinterpret_cast<Fn*>(state)))(v); };
    }
    // Calls `setter`, which must stay where it is while the sink is in use.
    static ValueSink Through(const Setter& setter) {
        ValueSink sink;
        ::new (static_cast<void*>(sink.state_)) const Setter*(&setter);
        sink.apply_ = [](std::byte* state, const float* v) { (**std::launder(reinterpret_cast<const Setter**>(state)))(v); };
        return sink;
    }
    explicit operator bool() const { return apply_ != nullptr; }
    void operator()(const float* v) { apply_(state_, v); }

private:
    void (*apply_)(std::byte*, const float*) = nullptr;
    alignas(void*) std::byte state_[sizeof(void*)]{};
};

// A setter as handed to the service: in the sink when it fits there, else type-erased.
struct ValueOutput {
    ValueSink sink;
    Setter setter;
    ValueOutput() = default;
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, ValueOutput> && std::is_invocable_v<std::decay_t<F>&, const float*>)
    ValueOutput(F&& f) {
        if constexpr (ValueSink::Holds<std::decay_t<F>>) sink = ValueSink(std::forward<F>(f));
        else setter = Setter(std::forward<F>(f));
    }
};

enum class Kind : std::uint8_t { Lerp, EulerRotation, AddWorld, AddLocal, AlphaOnly, Sequence };

template <TweenValue V>
constexpr int ComponentsOf() {
    if constexpr (std::same_as<V, float>) return 1;
    else if constexpr (std::same_as<V, Vector2>) return 2;
    else if constexpr (std::same_as<V, Vector3>) return 3;
    else return 4;
}
template <TweenValue V>
V Unpack(const float* v) {
    if constexpr (std::same_as<V, float>) return v[0];
    else if constexpr (std::same_as<V, Vector2>) return {v[0], v[1]};
    else if constexpr (std::same_as<V, Vector3>) return {v[0], v[1], v[2]};
    else return {v[0], v[1], v[2], v[3]};
}
template <TweenValue V>
void Pack(const V& value, float* v) {
    if constexpr (std::same_as<V, float>) v[0] = value;
    else if constexpr (std::same_as<V, Vector2>) v[0] = value.x, v[1] = value.y;
    else if constexpr (std::same_as<V, Vector3>) v[0] = value.x, v[1] = value.y, v[2] = value.z;
    else v[0] = value.r, v[1] = value.g, v[2] = value.b, v[3] = value.a;
}
}  // namespace tween_detail

class Tweens final : public IEngineSystem {
public:
    // Registers with `engine` as a frame system and becomes the current service.
    explicit Tweens(Engine& engine, TweenSettings settings = {});
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Makes the service of the current engine (owned by it), or returns the one it has.
    static Tweens& Init(TweenSettings settings = {});
    // The service of the current engine; made with default settings on first use.
    static Tweens& Current();
    static bool HasCurrent();

    // Transforms: world position, local position, world or local rotation (Euler degrees), scale.
    static Tween Move(Transform& t, Vector3 to, float duration);
    static Tween LocalMove(Transform& t, Vector3 to, float duration);
    static Tween Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween Scale(Transform& t, Vector3 to, float duration);
    static Tween Scale(Transform& t, float uniform, float duration) { return Scale(t, {uniform, uniform, uniform}, duration); }

    // Any float, vector or colour through a getter and a setter.
    template <class G, class S, TweenValue V>
        requires std::is_invocable_r_v<V, G&> && std::is_invocable_v<S&, V>
    static Tween To(G&& getter, S&& setter, V to, float duration) {
        float end[4]{};
        tween_detail::Pack(to, end);
        return Current().Create(tween_detail::Kind::Lerp, tween_detail::ComponentsOf<V>(),
                                WrapSetter<V>(std::forward<S>(setter)), WrapGetter<V>(std::forward<G>(getter)),
                                nullptr, end, duration, nullptr);
    }
    template <class G, class S>
        requires std::is_invocable_r_v<engine::Color, G&> && std::is_invocable_v<S&, engine::Color>
    static Tween Color(G&& getter, S&& setter, engine::Color to, float duration) {
        return To(std::forward<G>(getter), std::forward<S>(setter), to, duration);
    }
    // Only the alpha of a colour reached through a getter and setter; red, green and blue are
    // read again on every update, so other changes to them are kept (a sprite fade).
    template <class G, class S>
        requires std::is_invocable_r_v<engine::Color, G&> && std::is_invocable_v<S&, engine::Color>
    static Tween Alpha(G&& getter, S&& setter, float alpha, float duration) {
        float end[4]{0, 0, 0, alpha};
        auto get = WrapGetter<engine::Color>(getter);
        // The setter reads the colour it changes, so it needs its own getter.
        auto set = [g = std::forward<G>(getter), s = std::forward<S>(setter)](const float* v) mutable {
            engine::Color c = g();
            c.a = v[3];
            s(c);
        };
        return Current().Create(tween_detail::Kind::AlphaOnly, 4, std::move(set), std::move(get), nullptr, end,
                                duration, nullptr);
    }
    // From a fixed start value; `onValue` receives every value (the setter).
    template <TweenValue V, class S>
        requires std::is_invocable_v<S&, V>
    static Tween Value(V from, V to, float duration, S&& onValue) {
        float start[4]{}, end[4]{};
        tween_detail::Pack(from, start);
        tween_detail::Pack(to, end);
        return Current().Create(tween_detail::Kind::Lerp, tween_detail::ComponentsOf<V>(),
                                WrapSetter<V>(std::forward<S>(onValue)), {}, start, end, duration, nullptr);
    }
    template <class S>
        requires std::is_invocable_v<S&, float>
    static Tween Float(float from, float to, float duration, S&& onValue) {
        return Value<float>(from, to, duration, std::forward<S>(onValue));
    }
    // An empty sequence, playing.
    static Tween Sequence();
    // Calls `f` after `delay` seconds of tween time.
    static Tween DelayedCall(float delay, Tween::Callback f);

    // Kills the tweens whose target is `target` (not the ones inside sequences); their count.
    static int KillTarget(const Object* target, bool complete = false);
    static int PauseTarget(const Object* target);
    static int PlayTarget(const Object* target);
    static bool IsTweening(const Object* target);
    static int KillAll(bool complete = false);
    // Running tweens (sequences count once, not their children).
    int ActiveCount() const;
    std::size_t PoolSize() const { return capacity_; }

    // Advances every playing tween; the engine calls it after Update.
    void AfterUpdate() override;
    void Advance(float scaledDelta, float unscaledDelta);

    const TweenSettings& settings() const { return settings_; }

private:
    friend class Tween;
    using Core = tween_detail::Core;
    using Cold = tween_detail::Cold;

    template <TweenValue V, class S>
    static auto WrapSetter(S&& s) {
        return [s = std::forward<S>(s)](const float* v) mutable { s(tween_detail::Unpack<V>(v)); };
    }
    template <TweenValue V, class G>
    static tween_detail::Getter WrapGetter(G&& g) {
        return [g = std::forward<G>(g)](float* out) mutable { tween_detail::Pack<V>(g(), out); };
    }
    Tween Create(tween_detail::Kind kind, int components, tween_detail::ValueOutput output, tween_detail::Getter getter,
                 const float* fixedStart, const float* end, float duration, Object* target);
    Tween RotationTween(Transform& t, Vector3 euler, float duration, RotateMode mode, bool world);

    static std::pair<Tweens*, Core*> Lookup(Tween handle);
    std::uint32_t Allocate();
    Core* Find(Tween handle);
    Core& CoreAt(std::uint32_t index);
    Cold& ColdAt(std::uint32_t index);
    void Grow();

    void Step(Core& c, float delta);
    bool Goto(Core& c, double elapsed, bool fireComplete);
    void Startup(Core& c);
    void ApplyValue(Core& c, float eased, int loop);
    void ApplySequence(Core& c, float time, bool fireCallbacks);
    void DriveChildren(Core& seq, float from, float to, bool fireCallbacks);
    void RewindRecord(Core& c, bool includeDelay);
    void CompleteRecord(Core& c);
    void KillRecord(Core& c, bool fireOnKill);
    bool TargetDead(const Core& c) const;
    bool HasTarget(const Core& c, const Object* target);
    float Eased(const Core& c, float position);
    void Flush();
    void Call(Core& c, Tween::Callback Cold::*which);

    Engine& engine_;
    TweenSettings settings_;
    std::vector<std::unique_ptr<tween_detail::Chunk>> chunks_;
    std::size_t capacity_ = 0;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;
    std::vector<std::uint32_t> dead_;
    bool activeHasDead_ = false;
    int busy_ = 0;  // inside a walk or a control call: records are freed when it ends
    Tweens* previous_ = nullptr;
};

}  // namespace engine
