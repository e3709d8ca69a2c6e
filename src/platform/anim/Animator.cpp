/*
 * Drives clips through a ClipPlayer: Play binds one to this object and samples it at once, Update
 * advances it by scaled frame time, and an end reported by the player raises OnEnd. Animator picks
 * among named states or takes a transition, while Animation has one clip tied to being enabled.
 */
#include "platform/anim/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"

namespace engine {

bool Animator::Play(const std::string& stateName) {
    for (const auto& s : states) {
        // With duplicate names the first state wins; an unknown name leaves the current clip
        // playing.
        if (s.name != stateName) continue;
        player_.Bind(gameObject(), s.clip);
        current_ = s.name;
        stateSpeed_ = s.speed;
        player_.Sample(0);
        return true;
    }
    return false;
}

void Animator::Play(const ClipTransition& transition) {
    player_.Bind(gameObject(), transition.clip);
    current_.clear();
    stateSpeed_ = transition.speed;
    // The start is a fraction of the clip: 0.25 of a 2 second clip begins at 0.5 seconds.
    if (transition.clip) player_.SetTime(transition.normalizedStartTime * transition.clip->duration());
    player_.Sample(player_.time());
}

// Keeps the state name, unlike DiscardAll.
void Animator::Stop() { player_.Unbind(); }

void Animator::DiscardAll() {
    player_.Unbind();
    current_.clear();
}

float Animator::normalizedTime() const {
    const auto& clip = player_.clip();
    return clip && clip->duration() > 0 ? player_.time() / clip->duration() : 0;
}

void Animator::Start() {
    // A clip bound before Start is not replaced by the default state.
    if (!defaultState.empty() && !player_.clip()) Play(defaultState);
}

void Animator::Update() {
    if (player_.Advance(Time::deltaTime() * speed * stateSpeed_)) {
        // Copied because a handler may call Play, which changes current_ while the event still
        // refers to the name.
        std::string state = current_;
        OnEnd.Invoke(state);
    }
}

void Animation::Play() {
    player_.Bind(gameObject(), clip);
    player_.Sample(0);
}

void Animation::Stop() { player_.Unbind(); }

void Animation::OnEnable() {
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() { player_.Unbind(); }

void Animation::Update() {
    if (player_.Advance(Time::deltaTime() * speed)) OnEnd.Invoke();
}

void RegisterAnimTypes(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator");
    registry.Register<Animation>("Animation");
}

}  // namespace engine
