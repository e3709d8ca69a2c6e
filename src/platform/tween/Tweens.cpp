/*
 * Runs a pool of tweens: it makes them, advances them once per update and carries out the calls
 * made on their handles. A new record goes into `active_`; Advance walks that list and either
 * moves a tween through the short Glide path or hands it to Step and Goto, which write a value or
 * drive a sequence's children. Callbacks may kill or create tweens at almost any point, so killing
 * just marks a record and raises its generation, and Flush recycles it once `busy_` is back to
 * zero. Handles hold an index and a generation, which Find compares with the record on every call.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/EaseCurve.h"
#include "platform/tween/TweenRecord.h"

namespace engine {

using namespace tween_detail;

namespace {
Tweens* current = nullptr;
constexpr double kEndless = std::numeric_limits<double>::infinity();

// Length of all loops together, without the delay: 0.5 s in 3 loops gives 1.5. The test for no
// duration comes first, so an endless tween without a duration has length 0 and completes at once
// instead of running forever.
double FullDuration(const Core& c) {
    if (c.duration <= 0) return 0;
    return c.loops < 0 ? kEndless : static_cast<double>(c.duration) * c.loops;
}

// The delay still to run; the update sees by the state word alone whether there is one.
void SetDelayLeft(Core& c, Cold& k, float seconds) {
    // The field and its bit change together. A remaining delay without the bit would go unseen by
    // Step, and the short way would start the tween early.
    k.delayLeft = seconds;
    if (seconds > 0) c.watch |= kWatchDelay;
    else c.watch &= static_cast<std::uint8_t>(~kWatchDelay);
}

// Keeps a callback from freeing records while it runs inside the service.
struct Busy {
    // The depth nests: a Kill from a callback inside Advance takes it from 1 to 2 and back to 1,
    // so the Flush at the end of that Kill does nothing and the outer one does the work. The
    // destructor lowers it on an exception too.
    int& depth;
    explicit Busy(int& d) : depth(d) { ++depth; }
    ~Busy() { --depth; }
};
}  // namespace

// ---- service lifetime ----

Tweens::Tweens(Engine& engine, TweenSettings settings) : engine_(engine), settings_(settings), previous_(current) {
    while (capacity_ < settings_.initialCapacity) Grow();
    active_.reserve(settings_.initialCapacity);
    dead_.reserve(settings_.initialCapacity);
    engine_.AddSystem(this);
    // `previous_` took the old value of `current` in the initializer list, before this assignment,
    // so the destructor can put it back.
    current = this;
}

Tweens::~Tweens() {
    engine_.RemoveSystem(this);
    if (current == this) current = previous_;
}

// If the current engine already has its service, that one is returned and `settings` is ignored.
// Otherwise the engine takes ownership of the new one.
Tweens& Tweens::Init(TweenSettings settings) {
    if (HasCurrent()) return *current;
    Engine& engine = Engine::Current();
    return engine.AdoptSystem(std::make_unique<Tweens>(engine, settings));
}

// A service that belongs to another engine does not count, so after a change of engine Current()
// makes a new service instead of returning the old one.
bool Tweens::HasCurrent() { return current && Engine::HasCurrent() && &current->engine_ == &Engine::Current(); }

Tweens& Tweens::Current() { return HasCurrent() ? *current : Init(); }

// Adds one chunk of 256 records. Chunks are held by pointer, so growing `chunks_` does not move
// existing records, and a Core& or Cold& stays valid while a callback creates tweens.
void Tweens::Grow() {
    auto chunk = std::make_unique<Chunk>();
    auto base = static_cast<std::uint32_t>(chunks_.size() * kChunkSize);
    for (std::uint32_t i = 0; i < kChunkSize; ++i) chunk->core[i].self = base + i;
    chunks_.push_back(std::move(chunk));
    capacity_ += kChunkSize;
    free_.reserve(capacity_);
    // Handed out lowest index first, so a small pool stays compact.
    for (std::uint32_t i = kChunkSize; i-- > 0;) free_.push_back(base + i);
    // A record enters `dead_` at most once between flushes, so with this capacity KillRecord can
    // push without allocating.
    if (dead_.capacity() < capacity_) dead_.reserve(capacity_);
}

// The high bits pick the chunk and the low eight the slot: index 300 is slot 44 of chunk 1.
Core& Tweens::CoreAt(std::uint32_t index) { return chunks_[index >> kChunkBits]->core[index & (kChunkSize - 1)]; }
Cold& Tweens::ColdAt(std::uint32_t index) { return chunks_[index >> kChunkBits]->cold[index & (kChunkSize - 1)]; }

// Returns null for an empty handle (generation 0), an index beyond the pool, a killed tween, or a
// record since reused by another tween, whose generation has moved on.
Core* Tweens::Find(Tween h) {
    if (h.generation_ == 0 || h.index_ >= capacity_) return nullptr;
    Core& c = CoreAt(h.index_);
    return c.alive && ColdAt(h.index_).generation == h.generation_ ? &c : nullptr;
}

// With the pool used up, killed records are recycled before a new chunk is made. Inside a callback
// that is not possible, as the records may still be in use, so the pool grows instead.
std::uint32_t Tweens::Allocate() {
    if (free_.empty() && busy_ == 0) Flush();
    if (free_.empty()) Grow();
    std::uint32_t index = free_.back();
    free_.pop_back();
    return index;
}

// ---- making tweens ----

Tween Tweens::Create(Kind kind, int components, ValueOutput output, Getter getter, const float* fixedStart,
                     const float* end, float duration, Object* target) {
    std::uint32_t index = Allocate();
    Core& c = CoreAt(index);
    Cold& k = ColdAt(index);
    // The Core is overwritten whole, so `self` is carried across. The Cold is reset field by
    // field, because its generation must keep counting over reuses for old handles to stay stale;
    // its callbacks, children and cues were emptied by Flush.
    std::uint32_t generation = k.generation;
    std::uint32_t self = c.self;
    c = Core{};
    c.self = self;
    c.kind = kind;
    c.components = static_cast<std::uint8_t>(components);
    SetDuration(c, std::max(0.0f, duration));
    c.ease = kind == Kind::Sequence ? Ease::Linear : settings_.defaultEase;
    c.alive = true;
    c.playing = true;
    c.fresh = true;
    k.delay = 0;
    k.delayLeft = 0;
    k.amount = kEaseDefault;
    k.period = 0;
    k.autoKill = settings_.defaultAutoKill;
    k.relative = false;
    k.fixedStart = false;
    std::fill(std::begin(k.start), std::end(k.start), 0.0f);
    std::fill(std::begin(k.to), std::end(k.to), 0.0f);
    if (output.sink) {
        c.sink = output.sink;
    } else if (output.setter) {
        // The setter is moved to its final place first, since the sink is built on the copy in the
        // Cold. That works because a Cold stays at its address for as long as the service lives.
        k.setter = std::move(output.setter);
        c.sink = ValueSink::Through(k.setter);
    }
    if (target) {
        k.target = ObjRef<Object>(target);
        c.watch |= kWatchTarget;
    }
    // Stays set until the record is recycled. It keeps all but one-float lerps with a duration off
    // the short way, which reads nothing except `from` and `to` in the Core and multiplies by
    // `inverse`.
    if (kind != Kind::Lerp || components != 1 || c.duration <= 0) c.watch |= kWatchGeneral;
    // This array and `end` are read four floats long whatever `components` says, so callers pass
    // four elements even for one value.
    if (fixedStart) {
        k.fixedStart = true;
        std::copy(fixedStart, fixedStart + 4, k.start);
    }
    std::copy(end, end + 4, k.end);
    k.getter = std::move(getter);
    k.lastPlaced = 0;
    k.seqTime = -1;
    // A tween meant for a sequence is listed here as well; Insert marks it owned and the next
    // Flush takes it off the list.
    active_.push_back(index);
    return Tween(index, generation);
}

Tween Tweens::Move(Transform& t, Vector3 to, float duration) {
    // The lambdas hold a plain pointer. Passing &t as the target is what makes Goto end the tween
    // before it would call them on a destroyed transform.
    Transform* p = &t;
    float end[4]{to.x, to.y, to.z, 0};
    return Current().Create(
        Kind::Lerp, 3, [p](const float* v) { p->SetPosition({v[0], v[1], v[2]}); },
        [p](float* out) { Pack(p->position(), out); }, nullptr, end, duration, &t);
}

Tween Tweens::LocalMove(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    float end[4]{to.x, to.y, to.z, 0};
    return Current().Create(
        Kind::Lerp, 3, [p](const float* v) { p->SetLocalPosition({v[0], v[1], v[2]}); },
        [p](float* out) { Pack(p->localPosition(), out); }, nullptr, end, duration, &t);
}

Tween Tweens::Scale(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    float end[4]{to.x, to.y, to.z, 0};
    return Current().Create(
        Kind::Lerp, 3, [p](const float* v) { p->SetLocalScale({v[0], v[1], v[2]}); },
        [p](float* out) { Pack(p->localScale(), out); }, nullptr, end, duration, &t);
}

Tween Tweens::RotationTween(Transform& t, Vector3 euler, float duration, RotateMode mode, bool world) {
    Transform* p = &t;
    Kind kind = mode == RotateMode::AddWorldAxes   ? Kind::AddWorld
                : mode == RotateMode::AddLocalAxes ? Kind::AddLocal
                                                   : Kind::EulerRotation;
    // Shortest and full-turn tweens keep their mode in `components` (3 angles, 4 = full turn).
    int components = mode == RotateMode::FullTurn ? 4 : 3;
    // `end` holds three angles while the getter and setter below deal in quaternions of four
    // floats. Startup and ApplyValue convert between the two.
    float end[4]{euler.x, euler.y, euler.z, 0};
    ValueOutput set;
    Getter get;
    if (world) {
        set = [p](const float* q) { p->SetRotation({q[0], q[1], q[2], q[3]}); };
        get = [p](float* out) {
            Quaternion q = p->rotation();
            out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
        };
    } else {
        set = [p](const float* q) { p->SetLocalRotation({q[0], q[1], q[2], q[3]}); };
        get = [p](float* out) {
            Quaternion q = p->localRotation();
            out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
        };
    }
    return Create(kind, components, std::move(set), std::move(get), nullptr, end, duration, &t);
}

Tween Tweens::Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
    return Current().RotationTween(t, euler, duration, mode, true);
}

Tween Tweens::LocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
    return Current().RotationTween(t, euler, duration, mode, false);
}

// Starts empty with duration 0 and grows as contents are added. They should go in before the next
// update, since an empty playing sequence completes there.
Tween Tweens::Sequence() {
    float none[4]{};
    return Current().Create(Kind::Sequence, 0, {}, {}, none, none, 0, nullptr);
}

// The interval goes in first so that the callback lands at its end: a delay of 2 gives a sequence
// of length 2 with a cue at 2. With a delay of 0 the cue sits at 0 and fires on the first update,
// because `seqTime` starts at -1.
Tween Tweens::DelayedCall(float delay, Tween::Callback f) {
    Tween seq = Sequence();
    seq.AppendInterval(delay).AppendCallback(std::move(f));
    return seq;
}

// ---- the frame ----

// Most frames of most tweens: a started one-float tween inside one loop, with nothing to call but
// its setter and nothing to watch. It gives exactly what Step gives, without the branches and
// calls of the general path; anything else (a loop or the end crossed, a delay, a callback, a
// target, a sequence) returns false for Step to do.
// The caller has checked the state word and that the tween's curve is E.
namespace {
template <Ease E>
[[gnu::always_inline]] inline bool Glide(Core& c, double delta) {
    // Endless (-1) compares as the largest count.
    if (static_cast<std::uint32_t>(c.loop) >= static_cast<std::uint32_t>(c.loops)) return false;
    // Times are kept in double and narrowed after the loop's start is subtracted, so a
    // long-running tween does not lose precision. With duration 2, loop 1, elapsed 2.5 and delta
    // 0.25, the loop starts at 2 and `frac` is 0.375. The negated range test below also sends a
    // NaN time to the general path.
    double d = c.duration;
    double loopStart = c.loop * d;
    double t = c.elapsed + delta;
    // Inside loop `loop` (which is below `loops`), so before the end: no clamp, no completion.
    if (!(t >= loopStart && t < loopStart + d)) return false;
    // Nothing is written before this line, so after a false return Step can apply the same delta
    // from the start.
    c.elapsed = t;
    float frac = static_cast<float>(t - loopStart) * c.inverse;
    // Odd yoyo loops run from `to` back to `from`: in loop 1 a `frac` of 0.25 is evaluated at
    // 0.75.
    bool backwards = c.loopType == LoopType::Yoyo && (c.loop & 1);
    float e = ease_curve::Evaluate(E, backwards ? 1 - frac : frac);
    // Incremental loops go on from where the last one ended: in loop 2 with `e` at 0.5, `k` is
    // 2.5, so a tween from 0 to 10 stands at 25.
    float k = c.loopType == LoopType::Incremental ? static_cast<float>(c.loop) + e : e;
    float v = c.from * (1 - k) + c.to * k;
    if (c.sink) c.sink(&v);
    return true;
}

using Chunks = std::vector<std::unique_ptr<Chunk>>;
using GlideRunFn = void (*)(const std::vector<std::uint32_t>&, const Chunks&, std::size_t&, std::size_t, const double*);

// Whether a tween runs on scaled or unscaled time does not matter to the short way.
const std::uint64_t kGliding = StateWordOf(false), kUnscaledBit = StateWordOf(true) ^ StateWordOf(false);

// The tweens from `i` on, as they stand in the list, while they take the short way along curve
// E: a run of tweens of one curve is one loop with the curve's formula in it, not a pick of the
// formula per tween. Leaves `i` at the first tween it did not update.
template <Ease E>
void GlideRun(const std::vector<std::uint32_t>& active, const Chunks& chunks, std::size_t& i, std::size_t n,
              const double* deltas) {
    // `i` is the loop variable of Advance itself. If a setter throws, the catch there finds the
    // tween that failed, not the one the run began with.
    for (; i < n; ++i) {
        // Looked up again for each tween, because a setter may create tweens and so reallocate
        // both vectors.
        std::uint32_t index = active[i];
        Core& c = chunks[index >> kChunkBits]->core[index & (kChunkSize - 1)];
        // Read right before use, since the setter of an earlier tween in the run may have paused
        // or killed this one or given it a callback.
        std::uint64_t state = StateWord(c);
        if ((state & ~kUnscaledBit) != kGliding || c.ease != E) return;
        // Past the test above the state is either kGliding or that plus the unscaled bit, so the
        // comparison gives index 0 for scaled and 1 for unscaled time.
        if (!Glide<E>(c, deltas[state != kGliding])) return;
    }
}

template <std::size_t... I>
constexpr std::array<GlideRunFn, sizeof...(I)> GlideRuns(std::index_sequence<I...>) {
    return {&GlideRun<static_cast<Ease>(I)>...};
}
constexpr auto kGlideRuns = GlideRuns(std::make_index_sequence<kEaseCount>{});
}  // namespace

void Tweens::AfterUpdate() { Advance(Time::deltaTime(), Time::unscaledDeltaTime()); }

void Tweens::Advance(float scaledDelta, float unscaledDelta) {
    {
        // Held for the whole walk, so `active_` can grow but not shrink and no record is recycled
        // under a running callback. The scope must close before the Flush below, which does
        // nothing while `busy_` is above zero.
        Busy busy(busy_);
        const double deltas[2]{scaledDelta, unscaledDelta};
        // Tweens made by callbacks during this walk wait for the next frame.
        for (std::size_t i = 0, n = active_.size(); i < n; ++i) {
            try {
                Core& c = CoreAt(active_[i]);
                auto ease = static_cast<std::size_t>(c.ease);
                if ((StateWord(c) & ~kUnscaledBit) == kGliding && ease < kGlideRuns.size()) {
                    std::size_t first = i;
                    kGlideRuns[ease](active_, chunks_, i, n, deltas);
                    // Back to the first tween the run left, unless it was this one: that takes Step.
                    if (i != first) {
                        // Cancels the loop's own ++i: a run that began at 3 and stopped at 7 sets
                        // `i` to 6, and the loop goes on with 7.
                        --i;
                        continue;
                    }
                }
                // Owned tweens are moved by their sequence. A completed tween with auto-kill off
                // stays listed and is passed over until it is rewound or sent back before its end.
                if (!c.alive || !c.playing || c.owned || (c.completed && !c.fresh)) continue;
                Step(c, c.unscaled ? unscaledDelta : scaledDelta);
            } catch (const std::exception& e) {
                // One failing callback ends its own tween, without onKill, and the walk goes on.
                // For an exception from a sequence's child or cue, `i` stands at the sequence, so
                // the whole sequence is killed.
                Log::Error(std::string("tween callback failed: ") + e.what());
                KillRecord(CoreAt(active_[i]), false);
            }
        }
    }
    Flush();
}

void Tweens::Step(Core& c, float delta) {
    // The first update still goes through Goto, with no time added, so a tween without delay
    // starts and shows its first value in that frame.
    if (c.fresh) {
        c.fresh = false;
        delta = 0;
    }
    if (c.watch & kWatchDelay) {
        Cold& k = ColdAt(c.self);
        // What is left of the frame after the delay counts towards the tween: with 0.03 s of delay
        // left and a delta of 0.1, it starts 0.07 s in.
        if (delta < k.delayLeft) {
            k.delayLeft -= delta;
            return;
        }
        delta -= k.delayLeft;
        SetDelayLeft(c, k, 0);
    }
    Goto(c, c.elapsed + delta, true);
}

// A target that was never set is not a dead one; WasSet tells the two apart.
bool Tweens::TargetDead(const Core& c) const {
    if (!(c.watch & kWatchTarget)) return false;
    const ObjRef<Object>& target = chunks_[c.self >> kChunkBits]->cold[c.self & (kChunkSize - 1)].target;
    return target.WasSet() && !target.get();
}

// `target` must not be null, since a destroyed target could read as null and match. The callers
// return early for null.
bool Tweens::HasTarget(const Core& c, const Object* target) {
    return (c.watch & kWatchTarget) && ColdAt(c.self).target.get() == target;
}

// The callback runs in place in the Cold, so callers hold a Busy to keep Flush from resetting it
// meanwhile. It may kill the tween, so code that goes on with the record checks `alive`
// afterwards.
void Tweens::Call(Core& c, Tween::Callback Cold::*which) {
    Cold& k = ColdAt(c.self);
    if (k.*which) (k.*which)();
}

// Runs at the first Goto, not at creation, so a delayed or sequenced tween starts from the value
// its target has by then. It happens once: rewinding leaves `started` set and reuses these values.
void Tweens::Startup(Core& c) {
    Cold& k = ColdAt(c.self);
    c.started = true;
    if (c.kind == Kind::Sequence) return;
    if (!k.fixedStart && k.getter) k.getter(k.start);
    switch (c.kind) {
        case Kind::Lerp:
            // A relative end is an offset: start 3 and end 2 give 5, where an absolute end gives
            // 2.
            for (int i = 0; i < c.components; ++i) k.to[i] = k.relative ? k.start[i] + k.end[i] : k.end[i];
            break;
        case Kind::AlphaOnly:
            k.to[3] = k.relative ? k.start[3] + k.end[3] : k.end[3];
            break;
        case Kind::EulerRotation: {
            Vector3 e = Quaternion(k.start[0], k.start[1], k.start[2], k.start[3]).EulerAngles();
            float from[3]{e.x, e.y, e.z};
            bool fullTurn = c.components == 4;
            for (int i = 0; i < 3; ++i) {
                float target = k.relative ? from[i] + k.end[i] : k.end[i];
                // From here on `start` holds angles instead of the quaternion the getter wrote,
                // which is what ApplyValue expects for this kind. The short way aims at `from`
                // plus the difference, so going from 350 to 10 with a difference of 20 ends at
                // 370, not 10.
                k.start[i] = from[i];
                k.to[i] = fullTurn || k.relative ? target : from[i] + DeltaAngle(from[i], target);
            }
            break;
        }
        case Kind::AddWorld:
        case Kind::AddLocal:
            // For added turns `start` stays a quaternion and `to` is the turn itself, in angles.
            for (int i = 0; i < 3; ++i) k.to[i] = k.end[i];
            break;
        case Kind::Sequence: break;
    }
    // The copies in the Core let one-float tweens run without the Cold. They mean nothing for
    // wider kinds.
    c.from = k.start[0];
    c.to = k.to[0];
}

void Tweens::ApplyValue(Core& c, float e, int loop) {
    float k = c.loopType == LoopType::Incremental ? static_cast<float>(loop) + e : e;
    float v[4];
    // (1 - k) * a + k * b lands exactly on both ends.
    if (c.kind == Kind::Lerp && c.components == 1) {
        // The common case reads nothing beyond the hot record.
        v[0] = c.from * (1 - k) + c.to * k;
        if (c.sink) c.sink(v);
        return;
    }
    const Cold& w = ColdAt(c.self);
    switch (c.kind) {
        case Kind::Lerp:
            for (int i = 0; i < c.components; ++i) v[i] = w.start[i] * (1 - k) + w.to[i] * k;
            break;
        case Kind::AlphaOnly:
            // The first three floats of `v` stay unset, so a setter for this kind may read the
            // fourth one alone.
            v[3] = w.start[3] * (1 - k) + w.to[3] * k;
            break;
        case Kind::EulerRotation: {
            Quaternion q = Quaternion::Euler(w.start[0] * (1 - k) + w.to[0] * k, w.start[1] * (1 - k) + w.to[1] * k,
                                             w.start[2] * (1 - k) + w.to[2] * k);
            v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
            break;
        }
        case Kind::AddWorld:
        case Kind::AddLocal: {
            Quaternion from(w.start[0], w.start[1], w.start[2], w.start[3]);
            // The turn grows from nothing to its full angles and is applied to the starting
            // rotation, on the left for world axes and on the right for local ones. At `k` 0.5 a
            // turn of 90 stands at 45.
            Quaternion turn = Quaternion::Euler(w.to[0] * k, w.to[1] * k, w.to[2] * k);
            Quaternion q = (c.kind == Kind::AddWorld ? turn * from : from * turn).Normalized();
            v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
            break;
        }
        case Kind::Sequence: return;
    }
    if (c.sink) c.sink(v);
}

float Tweens::Eased(const Core& c, float position) {
    if (!(c.watch & kWatchShape)) return EaseValue(c.ease, position);
    const Cold& k = ColdAt(c.self);
    return EaseValue(c.ease, position, k.amount, k.period);
}

// Moves a tween to time `t`, loops included and delay excluded, and fires what falls due. False
// means the tween died on the way and the caller must leave it alone. `fireComplete` holds back
// onComplete only; the step and update callbacks still run.
bool Tweens::Goto(Core& c, double t, bool fireComplete) {
    // Comes before anything that could reach the getter or setter of a destroyed target. A tween
    // ended this way does not fire onKill.
    if (TargetDead(c)) {
        KillRecord(c, false);
        return false;
    }
    if (!c.started) {
        // Start values are read before onStart runs, so a callback that moves the target does not
        // change where the tween starts from.
        Startup(c);
        Call(c, &Cold::onStart);
        if (!c.alive) return false;
    }
    double full = FullDuration(c);
    t = std::clamp(t, 0.0, full);
    c.elapsed = t;

    int loop = 0;
    float frac = 1;
    int previousLoop = c.loop;
    if (c.duration > 0) {
        double d = c.duration;
        double loopStart = c.loop * d;
        // Inside the current loop this is the same arithmetic as in Glide, so a tween that changes
        // between the two paths does not jump.
        if (t >= loopStart && t < loopStart + d) {
            loop = c.loop;
            frac = static_cast<float>(t - loopStart) * c.inverse;
        } else {
            // With duration 2 and `t` at 5, `q` is 2.5: loop 2, halfway through.
            double q = t / d;
            loop = static_cast<int>(std::floor(q));
            frac = static_cast<float>(q - loop);
        }
        // The exact end would count as the start of one loop too many. With 3 loops of 2 s, `t` at
        // 6 gives loop 3, which is turned into the end of loop 2.
        if (c.loops >= 0 && loop >= c.loops) {
            loop = c.loops - 1;
            frac = 1;
        }
        c.loop = loop;
    } else {
        // Without a duration the tween goes straight to the end of its last loop. With two yoyo
        // loops that is loop 1 running backwards, so it ends on its start value.
        loop = std::max(c.loops, 1) - 1;
    }
    bool backwards = c.loopType == LoopType::Yoyo && (loop & 1);
    float position = backwards ? 1 - frac : frac;

    if (c.kind == Kind::Sequence) {
        Cold& k = ColdAt(c.self);
        float time = Eased(c, position) * c.duration;
        if (loop != previousLoop && k.seqTime >= 0) {
            // Finish the loop that was playing, then start the new one from its own beginning.
            bool wasBackwards = c.loopType == LoopType::Yoyo && (previousLoop & 1);
            DriveChildren(c, k.seqTime, wasBackwards ? 0 : c.duration, true);
            if (!c.alive) return false;
            if (c.loopType != LoopType::Yoyo) {
                DriveChildren(c, k.seqTime, 0, false);
                if (!c.alive) return false;
                // Below zero, so that cues at time 0 fire again in the new loop. A yoyo keeps
                // `seqTime`, as it turns round at the point it reached.
                k.seqTime = -1;
            }
        }
        DriveChildren(c, k.seqTime, time, true);
    } else {
        ApplyValue(c, Eased(c, position), loop);
    }
    if (!c.alive) return false;

    bool done = t >= full;
    // The last loop has no higher index after it, so its end is caught through `done`. `completed`
    // keeps that from firing twice, and a jump over several loops fires the callback once.
    if ((c.watch & kWatchStepComplete) && (loop > previousLoop || (done && !c.completed))) {
        Call(c, &Cold::onStepComplete);
        if (!c.alive) return false;
    }
    if (c.watch & kWatchUpdate) {
        Call(c, &Cold::onUpdate);
        if (!c.alive) return false;
    }
    if (done && !c.completed) {
        // Set before the callback, so that a handle asked inside onComplete reports the tween as
        // complete.
        c.completed = true;
        if (fireComplete) {
            Call(c, &Cold::onComplete);
            if (!c.alive) return false;
        }
        // Owned tweens outlive their end, because the sequence may loop or run backwards and need
        // them again.
        if (!c.owned && ColdAt(c.self).autoKill) {
            KillRecord(c, true);
            return false;
        }
    } else if (!done) {
        // Moving back before the end arms the completion callbacks again.
        c.completed = false;
    }
    return true;
}

// Takes the children from sequence time `from` to `to` and records `to` in `seqTime`. An early
// return means the sequence itself was killed by a callback.
void Tweens::DriveChildren(Core& seq, float from, float to, bool fireCallbacks) {
    Cold& s = ColdAt(seq.self);
    if (to >= from) {
        for (std::size_t i = 0; i < s.children.size(); ++i) {
            // A copy, since callbacks run by Goto may add children and reallocate the vector.
            Child ch = s.children[i];
            Core& k = CoreAt(ch.index);
            // A child may have been killed on its own and its record reused, which the generation
            // shows.
            if (!k.alive || ColdAt(ch.index).generation != ch.generation) continue;
            // The child's own time: placed at 1 with a delay of 0.5, at sequence time 2 it stands
            // at 0.5. A negative result means it is not due yet.
            double local = static_cast<double>(to) - ch.at - ColdAt(ch.index).delay;
            if (local < 0) continue;
            // A child that a long frame jumped over is still brought to its end: 0.3 s long and 1
            // s past its start, it goes to 0.3.
            local = std::min(local, FullDuration(k));
            // Nothing to do for a child already at this time, unless it stands at its end without
            // having completed; then Goto must still run to finish it.
            if (k.started && k.elapsed == local && (k.completed || local < FullDuration(k))) continue;
            Goto(k, local, true);
            if (!seq.alive) return;
        }
        if (fireCallbacks) {
            for (std::size_t i = 0; i < s.cues.size(); ++i) {
                // The range leaves out `from` and includes `to`, so a cue exactly on a frame's
                // time fires in that frame and not again in the next. Cues fire after the children
                // have moved, in the order they were added.
                if (s.cues[i].at > from && s.cues[i].at <= to && s.cues[i].fn) {
                    s.cues[i].fn();
                    if (!seq.alive) return;
                }
            }
        }
    } else {
        // Backwards (a yoyo turn or a rewind): later children first, so that earlier ones, which
        // may share a target, have the last word on its start value. Callbacks fire forwards only.
        for (std::size_t i = s.children.size(); i-- > 0;) {
            Child ch = s.children[i];
            Core& k = CoreAt(ch.index);
            // A child that has not started has no start value to go back to.
            if (!k.alive || ColdAt(ch.index).generation != ch.generation || !k.started) continue;
            double local = std::clamp(static_cast<double>(to) - ch.at - ColdAt(ch.index).delay, 0.0, FullDuration(k));
            // A child at 0 is applied again even if it has not moved. Otherwise a later child
            // sharing its target would leave its own start value standing.
            if (k.elapsed == local && local > 0) continue;
            Goto(k, local, false);
            if (!seq.alive) return;
        }
    }
    s.seqTime = to;
}

// ---- control ----

void Tweens::RewindRecord(Core& c, bool includeDelay) {
    // The start value is applied directly and not through Goto, so onUpdate can fire but no start
    // or completion callback does. A tween that never started has changed nothing and just has its
    // counters reset. Either way it ends up paused.
    if (c.started) {
        if (c.kind == Kind::Sequence) {
            Cold& k = ColdAt(c.self);
            if (k.seqTime > 0) DriveChildren(c, k.seqTime, 0, false);
            if (!c.alive) return;
            k.seqTime = -1;
        } else if (!TargetDead(c)) {
            ApplyValue(c, 0, 0);
            if (c.watch & kWatchUpdate) Call(c, &Cold::onUpdate);
            if (!c.alive) return;
        }
    }
    c.elapsed = 0;
    c.loop = 0;
    c.completed = false;
    c.fresh = false;
    Cold& k = ColdAt(c.self);
    SetDelayLeft(c, k, includeDelay ? k.delay : 0);
    c.playing = false;
}

void Tweens::CompleteRecord(Core& c) {
    // An endless tween has infinite length, so it needs a finite count before Goto can reach its
    // end: duration 2 and elapsed 5 give 3 loops and an end at 6.
    if (c.loops < 0) {
        // An endless loop ends after the turn it is in.
        c.loops = c.duration > 0 ? static_cast<int>(std::floor(c.elapsed / c.duration)) + 1 : 1;
    }
    SetDelayLeft(c, ColdAt(c.self), 0);
    c.fresh = false;
    bool keep = !ColdAt(c.self).autoKill;
    // Goto itself kills an auto-kill tween that finishes now and returns false. The kill here is
    // for one that had completed earlier, for which Goto finds nothing new to finish.
    if (Goto(c, FullDuration(c), true) && !keep && !c.owned) KillRecord(c, true);
}

// Ends the tween at once for its handles and the update but leaves its callbacks and setter in
// place, as one of them may be running. A second call does nothing, so onKill fires at most once.
void Tweens::KillRecord(Core& c, bool fireOnKill) {
    if (!c.alive) return;
    c.alive = false;
    c.playing = false;
    Cold& own = ColdAt(c.self);
    // After a wrap the count skips 0, which Find takes for an empty handle.
    if (++own.generation == 0) own.generation = 1;
    dead_.push_back(c.self);
    if (!c.owned) activeHasDead_ = true;
    if (c.kind == Kind::Sequence) {
        Cold& s = ColdAt(c.self);
        // Children go down with their sequence, and their onKill callbacks run before its own.
        for (const Child& ch : s.children) {
            Core& k = CoreAt(ch.index);
            if (k.alive && ColdAt(ch.index).generation == ch.generation) KillRecord(k, fireOnKill);
        }
    }
    if (fireOnKill) Call(c, &Cold::onKill);
}

void Tweens::Flush() {
    if (busy_ > 0) return;
    // The list is cleaned before any index goes back to `free_`. An index reused while its old
    // entry still stood there would be listed twice and advance twice per frame.
    if (activeHasDead_) {
        std::erase_if(active_, [this](std::uint32_t i) {
            const Core& c = CoreAt(i);
            return !c.alive || c.owned;
        });
        activeHasDead_ = false;
    }
    for (std::uint32_t index : dead_) {
        Core& c = CoreAt(index);
        Cold& k = ColdAt(index);
        // Resetting here lets go of whatever the callbacks captured and clears the watch bits, on
        // which Create relies.
        c.sink = ValueSink();
        c.owned = false;
        c.watch = 0;
        k.setter.Reset();
        k.target.Reset();
        k.getter.Reset();
        k.onStart.Reset();
        k.onUpdate.Reset();
        k.onStepComplete.Reset();
        k.onComplete.Reset();
        k.onKill.Reset();
        k.children.clear();
        k.cues.clear();
        free_.push_back(index);
    }
    dead_.clear();
}

int Tweens::KillTarget(const Object* target, bool complete) {
    if (!HasCurrent() || !target) return 0;
    Tweens& s = *current;
    int count = 0;
    {
        Busy busy(s.busy_);
        // The size is read again on each pass, so tweens that callbacks create for the same target
        // during the walk are killed too. Children of a sequence are left alone.
        for (std::size_t i = 0; i < s.active_.size(); ++i) {
            Core& c = s.CoreAt(s.active_[i]);
            if (!c.alive || c.owned || !s.HasTarget(c, target)) continue;
            ++count;
            // Completing may already have killed the tween; KillRecord then returns at its first
            // test.
            if (complete) s.CompleteRecord(c);
            s.KillRecord(c, true);
        }
    }
    if (s.busy_ == 0) s.Flush();
    return count;
}

int Tweens::PauseTarget(const Object* target) {
    if (!HasCurrent() || !target) return 0;
    int count = 0;
    for (std::uint32_t i : current->active_) {
        Core& c = current->CoreAt(i);
        // Counts the tweens that match, including those already paused.
        if (c.alive && !c.owned && current->HasTarget(c, target)) c.playing = false, ++count;
    }
    return count;
}

int Tweens::PlayTarget(const Object* target) {
    if (!HasCurrent() || !target) return 0;
    int count = 0;
    for (std::uint32_t i : current->active_) {
        Core& c = current->CoreAt(i);
        if (c.alive && !c.owned && current->HasTarget(c, target)) c.playing = true, ++count;
    }
    return count;
}

bool Tweens::IsTweening(const Object* target) {
    if (!HasCurrent() || !target) return false;
    for (std::uint32_t i : current->active_) {
        const Core& c = current->CoreAt(i);
        if (c.alive && !c.owned && c.playing && current->HasTarget(c, target)) return true;
    }
    return false;
}

int Tweens::KillAll(bool complete) {
    if (!HasCurrent()) return 0;
    Tweens& s = *current;
    int count = 0;
    {
        Busy busy(s.busy_);
        for (std::size_t i = 0; i < s.active_.size(); ++i) {
            Core& c = s.CoreAt(s.active_[i]);
            if (!c.alive || c.owned) continue;
            // Counts top-level tweens; the children of a sequence end with it but are not counted.
            ++count;
            if (complete) s.CompleteRecord(c);
            s.KillRecord(c, true);
        }
    }
    if (s.busy_ == 0) s.Flush();
    return count;
}

int Tweens::ActiveCount() const {
    int n = 0;
    // Killed and newly owned tweens can stand in the list until the next Flush, hence the test.
    // Paused tweens count.
    for (std::uint32_t i : active_) {
        const Core& c = chunks_[i >> kChunkBits]->core[i & (kChunkSize - 1)];
        if (c.alive && !c.owned) ++n;
    }
    return n;
}

// ---- the handle ----

std::pair<Tweens*, Core*> Tweens::Lookup(Tween h) {
    // Handle methods look their tween up on each call. Without a service or a live tween they do
    // nothing: setters return the handle so that a chain carries on, and queries return false or
    // zero.
    if (!HasCurrent()) return {nullptr, nullptr};
    return {current, current->Find(h)};
}

bool Tween::IsActive() const {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return false;
    return true;
}
bool Tween::IsPlaying() const {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return false;
    // Completion does not clear `playing`, so a finished tween kept alive needs the second test.
    return c->playing && !c->completed;
}
bool Tween::IsComplete() const {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return false;
    return c->completed;
}
bool Tween::IsSequence() const {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return false;
    return c->kind == Kind::Sequence;
}

Tween& Tween::SetEase(Ease ease, float amount, float period) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    c->ease = ease == Ease::Unset ? service->settings().defaultEase : ease;
    Cold& k = service->ColdAt(c->self);
    k.amount = amount;
    k.period = period;
    // A NaN amount with a period of 0 leaves the curve its own shape. Clearing the bit then lets
    // the tween take the short way again.
    if (std::isnan(amount) && period == 0) c->watch &= ~kWatchShape;
    else c->watch |= kWatchShape;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    seconds = std::max(0.0f, seconds);
    Cold& k = service->ColdAt(c->self);
    // Time already waited counts: with a delay of 1 of which 0.4 is left, a new delay of 2 leaves
    // 1.4. Once the tween has started there is no new wait, and the stored delay matters for a
    // rewind or a sequence.
    float left = c->started ? k.delayLeft : k.delayLeft + seconds - k.delay;
    k.delay = seconds;
    SetDelayLeft(*c, k, std::max(0.0f, left));
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    // Zero becomes one loop and any negative count becomes -1, the value Glide compares as the
    // largest.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    // Ignored after the start, because Startup has already worked out `to` with it.
    if (!c->started) service->ColdAt(c->self).relative = relative;
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    // The target decides when the tween dies and which calls by target reach it. The setter goes
    // on writing to what it was made for.
    service->ColdAt(c->self).target = target ? ObjRef<Object>(target) : ObjRef<Object>();
    if (target) c->watch |= kWatchTarget;
    else c->watch &= ~kWatchTarget;
    return *this;
}
Tween& Tween::SetUnscaledTime(bool unscaled) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    c->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    service->ColdAt(c->self).autoKill = autoKill;
    return *this;
}

Tween& Tween::OnStart(Callback f) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    // Needs no watch bit, and neither do onComplete and onKill: the short way takes started tweens
    // and stops before the end, so those events go through Goto or KillRecord anyway.
    service->ColdAt(c->self).onStart = std::move(f);
    return *this;
}
Tween& Tween::OnUpdate(Callback f) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    // The bit also takes the tween off the short way, which never calls onUpdate.
    if (f) c->watch |= kWatchUpdate;
    else c->watch &= ~kWatchUpdate;
    service->ColdAt(c->self).onUpdate = std::move(f);
    return *this;
}
Tween& Tween::OnStepComplete(Callback f) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    if (f) c->watch |= kWatchStepComplete;
    else c->watch &= ~kWatchStepComplete;
    service->ColdAt(c->self).onStepComplete = std::move(f);
    return *this;
}
Tween& Tween::OnComplete(Callback f) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    service->ColdAt(c->self).onComplete = std::move(f);
    return *this;
}
Tween& Tween::OnKill(Callback f) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    service->ColdAt(c->self).onKill = std::move(f);
    return *this;
}

Tween& Tween::Insert(float at, Tween tween) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    Core* child = service->Find(tween);
    if (c->kind != Kind::Sequence || !child || child == c || child->owned) {
        Log::Error("a tween can join one sequence only, once, and only a sequence takes tweens");
        return *this;
    }
    at = std::max(0.0f, at);
    // Inside a sequence an endless loop would hide everything after it: it plays once.
    if (child->loops < 0) child->loops = 1;
    child->owned = true;
    // A child paused earlier is set playing; from now on the sequence's own state decides whether
    // it moves.
    child->playing = true;
    // The child is not dead, but the flag makes the next Flush scan `active_` and drop it as
    // owned.
    service->activeHasDead_ = true;
    Cold& s = service->ColdAt(c->self);
    const Cold& childCold = service->ColdAt(child->self);
    s.children.push_back(Child{child->self, childCold.generation, at});
    s.lastPlaced = at;
    // With `at` 1, a delay of 0.5 and two loops of 0.25 s the child ends at 2. The length is taken
    // now, so set a child's delay and loops before inserting it; later changes do not lengthen the
    // sequence.
    double end = static_cast<double>(at) + childCold.delay + FullDuration(*child);
    SetDuration(*c, std::max(c->duration, static_cast<float>(end)));
    return *this;
}
Tween& Tween::Append(Tween tween) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    // The current end includes intervals and cues, so a tween appended to a sequence 3 s long
    // starts at 3.
    return Insert(c->duration, tween);
}
Tween& Tween::Join(Tween tween) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    // Starts together with the child placed last, or at 0 if there is none. Intervals and
    // callbacks added since do not move that point.
    return Insert(service->ColdAt(c->self).lastPlaced, tween);
}
Tween& Tween::AppendInterval(float seconds) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    if (c->kind == Kind::Sequence) SetDuration(*c, c->duration + std::max(0.0f, seconds));
    return *this;
}
Tween& Tween::AppendCallback(Callback f) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    return InsertCallback(c->duration, std::move(f));
}
Tween& Tween::InsertCallback(float at, Callback f) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return *this;
    if (c->kind != Kind::Sequence) return *this;
    at = std::max(0.0f, at);
    service->ColdAt(c->self).cues.push_back(Cue{at, std::move(f)});
    SetDuration(*c, std::max(c->duration, at));
    return *this;
}

void Tween::Play() {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return;
    c->playing = true;
}
void Tween::Pause() {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return;
    c->playing = false;
}
void Tween::TogglePause() {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return;
    c->playing = !c->playing;
}
void Tween::Rewind(bool includeDelay) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return;
    {
        // The inner block ends the guard before Flush, which would otherwise return without doing
        // anything. Restart, Complete, Kill and Goto follow the same pattern.
        Busy busy(service->busy_);
        service->RewindRecord(*c, includeDelay);
    }
    service->Flush();
}
void Tween::Restart(bool includeDelay) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return;
    {
        Busy busy(service->busy_);
        service->RewindRecord(*c, includeDelay);
        // RewindRecord leaves the tween paused, and an onUpdate callback run by it may have killed
        // the tween.
        if (c->alive) c->playing = true;
    }
    service->Flush();
}
void Tween::Complete() {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return;
    {
        Busy busy(service->busy_);
        service->CompleteRecord(*c);
    }
    service->Flush();
}
void Tween::Kill(bool complete) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return;
    {
        Busy busy(service->busy_);
        if (complete) service->CompleteRecord(*c);
        service->KillRecord(*c, true);
    }
    service->Flush();
}
void Tween::Goto(float seconds, bool andPlay) {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return;
    {
        Busy busy(service->busy_);
        // `seconds` does not include the delay, so one still running is dropped. `fresh` is
        // cleared as well, or the next update would add no time.
        SetDelayLeft(*c, service->ColdAt(c->self), 0);
        c->fresh = false;
        if (service->Goto(*c, std::max(0.0f, seconds), true)) c->playing = andPlay;
    }
    service->Flush();
}

float Tween::Duration(bool includeLoops) const {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return 0.0f;
    // The delay is not included. An endless tween with a duration gives infinity when loops are
    // counted.
    return includeLoops ? static_cast<float>(FullDuration(*c)) : c->duration;
}
float Tween::Elapsed() const {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return 0.0f;
    return static_cast<float>(c->elapsed);
}
float Tween::Delay() const {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return 0.0f;
    return service->ColdAt(c->self).delay;
}
int Tween::CompletedLoops() const {
    [[maybe_unused]] auto [service, c] = Tweens::Lookup(*this);
    if (!c) return 0;
    if (c->duration <= 0) return c->completed ? std::max(c->loops, 1) : 0;
    // A finished tween reports its loop count directly, so rounding in the division below cannot
    // make it one short. A running one counts whole turns: elapsed 5 with duration 2 gives 2.
    if (c->completed && c->loops > 0) return c->loops;
    return static_cast<int>(std::floor(c->elapsed / c->duration));
}

}  // namespace engine
