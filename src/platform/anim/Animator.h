// The animation player of characters: named states, each a clip, played one at a time (a new
// Play cuts the current one; no cross-fade). "Discard all states" forgets what was bound, so
// the next Play binds again (after objects were added or replaced).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/scene/Fields.h"

namespace engine {

class ComponentRegistry;

// A clip and how to play it (what a designer wires into an action).
struct ClipTransition {
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    float normalizedStartTime = 0;  // 0..1 of the clip

    static void Describe(Fields<ClipTransition>& f) {
        f("clip", &ClipTransition::clip)("speed", &ClipTransition::speed)("normalizedStartTime", &ClipTransition::normalizedStartTime);
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;

    static void Describe(Fields<AnimatorState>& f) {
        f("name", &AnimatorState::name)("clip", &AnimatorState::clip)("speed", &AnimatorState::speed);
    }
};

class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;  // played when the component starts, if set
    float speed = 1;

    static void Describe(Fields<Animator>& f) {
        f("states", &Animator::states)("defaultState", &Animator::defaultState)("speed", &Animator::speed);
    }

    // False when there is no state of that name.
    bool Play(const std::string& stateName);
    void Play(const ClipTransition& transition);
    // Triggers name states here: firing one plays it.
    void SetTrigger(const std::string& name) { Play(name); }
    void Stop();
    void DiscardAll();

    bool isPlaying() const { return player_.clip() && !player_.finished(); }
    const std::string& currentState() const { return current_; }
    float normalizedTime() const;

    // A clip that does not loop reached its end; the state name (empty for a transition).
    Event<const std::string&> OnEnd;

    void Start() override;
    void Update() override;

private:
    ClipPlayer player_;
    std::string current_;
    float stateSpeed_ = 1;
};

// A single clip that plays while the component is enabled, from the start each time.
class Animation : public Component {
public:
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;
    float speed = 1;

    static void Describe(Fields<Animation>& f) {
        f("clip", &Animation::clip)("playAutomatically", &Animation::playAutomatically)("speed", &Animation::speed);
    }

    void Play();
    void Stop();
    bool isPlaying() const { return player_.clip() && !player_.finished(); }
    Event<> OnEnd;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    ClipPlayer player_;
};

void RegisterAnimTypes(ComponentRegistry& registry);

}  // namespace engine
