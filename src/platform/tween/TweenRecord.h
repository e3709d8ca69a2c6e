// The pooled storage behind tween handles: a hot part walked every frame and a cold part
// (callbacks, sequence contents) touched only when used. Internal to the tween service.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/ObjRef.h"
#include "platform/tween/Tweens.h"

namespace engine::tween_detail {

constexpr std::uint32_t kNoOwner = 0xffffffffu;

struct Core {
    double elapsed = 0;  // since the delay ended, loops included
    double loopStart = 0;  // where the loop `loop` began, so most frames need no division
    int loop = 0;
    float duration = 0;
    float delay = 0;
    float delayLeft = 0;
    int loops = 1;  // -1: endless
    std::uint32_t generation = 1;
    std::uint32_t self = 0;
    std::uint32_t owner = kNoOwner;  // the sequence driving it
    Kind kind = Kind::Lerp;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    std::uint8_t components = 1;
    bool alive = false;
    bool playing = false;
    bool started = false;
    bool completed = false;
    bool fresh = false;  // made since the last update: its first update consumes no time
    bool relative = false;
    bool unscaled = false;
    bool autoKill = true;
    bool fixedStart = false;
    bool hasOnUpdate = false;
    bool hasStepComplete = false;
    float amount = kEaseDefault;
    float period = 0;
    float start[4]{};
    float to[4]{};
    Setter setter;
    ObjRef<Object> target;
};

struct Child {
    std::uint32_t index;
    std::uint32_t generation;
    float at;
};

struct Cue {
    float at;
    Tween::Callback fn;
};

struct Cold {
    float end[4]{};  // as given; `to` is worked out from it when the tween starts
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
