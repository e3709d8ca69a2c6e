// Remembers which animation action of a character played last when a panel opened, and plays
// it again on a resume, so a character that failed goes back to its idle.
#pragma once

#include <vector>

#include "gameplay/steps/ChooseStateBackupBase.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

class ActionPlayAnimation;

class AnimationBackup : public ChooseStateBackupBase {
public:
    std::vector<engine::ObjRef<ActionPlayAnimation>> animationPlayActions;
    int currentAnimationId = 0;
    int savedAnimationId = 0;
    engine::ObjRef<engine::GameObject> animRootTransform;

    void Start() override;
    void OnDestroy() override;
    void Save() override;
    void Reset() override;

    static void Describe(engine::Fields<AnimationBackup>& f) {
        f.Inherit<ChooseStateBackupBase>();
        f("animRootTransform", &AnimationBackup::animRootTransform);
    }

private:
    std::vector<engine::Event<int>::HandlerId> handlers_;
};
