// A handle to one running tween or sequence. Handles are cheap values; once the tween has ended
// (completed or killed) the handle goes stale and every call on it does nothing.
#pragma once

#include <cstdint>

#include "platform/core/EnumRange.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/InplaceFunction.h"

namespace engine {

// Values are stored in content files: append only.
enum class LoopType : std::uint8_t {
    Restart = 0,      // every loop starts again from the start value
    Yoyo = 1,         // odd loops play backwards
    Incremental = 2,  // every loop continues from where the previous one ended
};

// How a rotation tween reads its Euler angles. Values are stored in content files.
enum class RotateMode : std::uint8_t {
    Shortest = 0,      // each angle takes the short way round (angles wrap at 360°)
    FullTurn = 1,      // the literal difference of the Euler angles, so 0 → 720 turns twice
    AddWorldAxes = 2,  // the angles are added, turning about the world axes
    AddLocalAxes = 3,  // the angles are added, turning about the object's own axes
};
constexpr EnumRange EnumRangeOf(LoopType) { return {0, 2}; }
constexpr EnumRange EnumRangeOf(RotateMode) { return {0, 3}; }

class Tweens;

class Tween {
public:
    // Callbacks keep their captures inline up to this size; larger ones still work but allocate.
    using Callback = InplaceFunction<void(), 32>;

    Tween() = default;

    // Still running or waiting (not completed-and-killed, not killed).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsSequence() const;

    // Settings; chainable. Changing them after the tween started applies from the next update.
    // `amount`: overshoot of the back curves, amplitude of the elastic ones; `period`: elastic period.
    Tween& SetEase(Ease ease, float amount = kEaseDefault, float period = 0);
    Tween& SetDelay(float seconds);
    // `loops` -1 repeats forever; 0 and 1 both play once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // The tween ends quietly (no callbacks) once `target` is destroyed; KillTarget finds it by it.
    Tween& SetTarget(Object* target);
    // Runs on unscaled time, so it moves while the game is paused by the time scale.
    Tween& SetUnscaledTime(bool unscaled = true);
    // Off: a completed tween stays alive (for Rewind / Restart) until killed.
    Tween& SetAutoKill(bool autoKill);

    Tween& OnStart(Callback f);
    Tween& OnUpdate(Callback f);
    Tween& OnStepComplete(Callback f);
    Tween& OnComplete(Callback f);
    Tween& OnKill(Callback f);

    // Sequence building (on a handle from Tweens::Sequence only). A tween placed in a sequence
    // is driven by it and no longer runs on its own; its delay is part of its place.
    Tween& Append(Tween tween);
    // Starts together with the tween appended or inserted last.
    Tween& Join(Tween tween);
    Tween& Insert(float atSeconds, Tween tween);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(Callback f);
    Tween& InsertCallback(float atSeconds, Callback f);

    // Control.
    void Play();
    void Pause();
    void TogglePause();
    // Back to the start values, its delay to run again, and paused.
    void Rewind(bool includeDelay = true);
    void Restart(bool includeDelay = true);
    // Jumps to the end values, calls OnComplete and ends (an endless loop ends after this turn).
    void Complete();
    // Stops where it is; `complete` first jumps to the end as Complete does.
    void Kill(bool complete = false);
    // Moves to `seconds` after the delay (loops included) and leaves it playing or paused.
    void Goto(float seconds, bool andPlay = false);

    // One loop without delay; with loops, every loop (infinity for endless ones).
    float Duration(bool includeLoops = true) const;
    float Elapsed() const;
    float Delay() const;
    int CompletedLoops() const;

    bool operator==(const Tween&) const = default;

private:
    friend class Tweens;
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0: never a tween
};

}  // namespace engine
