// The pooled storage behind tween handles. The update walks the hot part, one cache line per
// tween; the cold part (callbacks, handle generation, target, curve options, sequence contents,
// the values of tweens wider than one float) is touched on start, completion, kill and by handle
// calls, or when a tween asks for it. Internal to the tween service.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/ObjRef.h"
#include "platform/tween/Tweens.h"

namespace engine::tween_detail {

// Bits of Core::watch: the things a frame looks up in the cold part only when they are there.
enum Watch : std::uint8_t {
    kWatchUpdate = 1,        // an OnUpdate callback
    kWatchStepComplete = 2,  // an OnStepComplete callback
    kWatchTarget = 4,        // a target whose death ends the tween
    kWatchShape = 8,         // an overshoot, amplitude or period other than the curve's own
    kWatchGeneral = 16,      // more than one float, not a plain lerp, or no duration
    kWatchDelay = 32,        // a delay still to run out (Cold::delayLeft)
};

struct alignas(64) Core {
    ValueSink sink;
    double elapsed = 0;  // since the delay ended, loops included
    float duration = 0;
    float inverse = 0;  // 1 / duration (0 without one): a frame multiplies instead of dividing
    float from = 0;  // the value of a one-float tween; wider ones keep theirs in Cold
    float to = 0;
    int loop = 0;
    int loops = 1;  // -1: endless
    std::uint32_t self = 0;
    Kind kind = Kind::Lerp;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    std::uint8_t components = 1;
    bool alive = false;
    bool playing = false;
    bool started = false;
    bool completed = false;
    bool fresh = false;  // made since the last update: its first update consumes no time
    bool owned = false;  // driven by a sequence
    bool unscaled = false;
    std::uint8_t watch = 0;
};
static_assert(sizeof(Core) == 64, "the update reads one cache line per tween");

// The update tells a tween that needs no more than the short way by the eight state bytes at
// once: alive, playing and started, nothing else set but perhaps `unscaled`.
constexpr std::size_t kStateBytes = offsetof(Core, watch) + 1 - offsetof(Core, alive);
static_assert(kStateBytes == sizeof(std::uint64_t), "the state bytes are read as one word");
static_assert(offsetof(Core, playing) == offsetof(Core, alive) + 1 && offsetof(Core, started) == offsetof(Core, alive) + 2 &&
              offsetof(Core, unscaled) == offsetof(Core, alive) + 6);
inline std::uint64_t StateWord(const Core& c) {
    std::uint64_t word;
    std::memcpy(&word, reinterpret_cast<const unsigned char*>(&c) + offsetof(Core, alive), sizeof word);
    return word;
}
inline std::uint64_t StateWordOf(bool unscaled) {
    unsigned char bytes[8]{1, 1, 1, 0, 0, 0, static_cast<unsigned char>(unscaled), 0};
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

struct Child {
    std::uint32_t index;
    std::uint32_t generation;
    float at;
};

struct Cue {
    float at;
    Tween::Callback fn;
};

// A duration always goes with its inverse.
inline void SetDuration(Core& c, float duration) {
    c.duration = duration;
    c.inverse = duration > 0 ? 1 / duration : 0;
}

struct Cold {
    std::uint32_t generation = 1;
    float delay = 0;
    float delayLeft = 0;  // set while Core::watch has kWatchDelay
    float amount = kEaseDefault;
    float period = 0;
    bool autoKill = true;
    bool relative = false;
    bool fixedStart = false;
    float start[4]{};
    float to[4]{};
    float end[4]{};  // as given; `to` is worked out from it when the tween starts
    ObjRef<Object> target;
    Setter setter;  // a setter too big for the hot record's sink; the sink calls it
    Getter getter;
    Tween::Callback onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::vector<Child> children;
    std::vector<Cue> cues;
    float lastPlaced = 0;  // where the last appended or inserted child starts (for Join)
    float seqTime = -1;    // sequence position last applied; below 0 before it first ran
};

constexpr std::uint32_t kChunkBits = 8;
constexpr std::uint32_t kChunkSize = 1u << kChunkBits;

struct Chunk {
    std::array<Core, kChunkSize> core;
    std::array<Cold, kChunkSize> cold;
};

}  // namespace engine::tween_detail
