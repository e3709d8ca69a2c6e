// Plays one clip on a character's animation player and announces it with its own instance id,
// which is how the animation backup knows what a character was doing.
#pragma once

#include "gameplay/actions/ActionBase.h"
#include "platform/anim/Animator.h"
#include "platform/core/Event.h"

class ActionPlayAnimation : public ActionBase {
public:
    engine::ObjRef<engine::Animator> animancer;
    engine::ClipTransition anim;
    engine::Event<int> OnPlayAction;

    static void Describe(engine::Fields<ActionPlayAnimation>& f) {
        f.Inherit<ActionBase>();
        f("animancer", &ActionPlayAnimation::animancer);
        f("anim", &ActionPlayAnimation::anim);
    }

protected:
    void PlayAction() override {
        auto* player = animancer.get();
        if (!player) return;
        player->DiscardAll();
        player->Play(anim);
        OnPlayAction.Invoke(GetInstanceID());
    }
    void ResumeAction() override {}
    void PauseAction() override {}
    void StopAction() override {}
};
