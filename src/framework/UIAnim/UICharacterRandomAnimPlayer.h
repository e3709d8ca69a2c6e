// Plays one of a character's win animations, picked at random, each time it is shown.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class UICharacterRandomAnimPlayer : public engine::Behaviour {
public:
    std::vector<std::string> winAnimTriggerList;
    engine::ObjRef<engine::Animator> charAnimator;

    static void Describe(engine::Fields<UICharacterRandomAnimPlayer>& f) {
        f("winAnimTriggerList", &UICharacterRandomAnimPlayer::winAnimTriggerList);
        f("charAnimator", &UICharacterRandomAnimPlayer::charAnimator);
    }

    // An empty list fires nothing.
    void OnEnable() override;
};
