// One mark of the gift box: hidden or shown, and when shown either unlit or lit (with an
// optional animation while lit).
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GitftViewProgressIcon : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> activeState;
    engine::ObjRef<engine::GameObject> deActiveState;
    engine::ObjRef<engine::GameObject> activeAnim;  // may be absent
    bool isShowing = false;

    void Show();
    void Hide();
    void ActiveState();
    void DeactiveState();

    void Awake() override;

    static void Describe(engine::Fields<GitftViewProgressIcon>& f) {
        f("activeState", &GitftViewProgressIcon::activeState);
        f("deActiveState", &GitftViewProgressIcon::deActiveState);
        f("activeAnim", &GitftViewProgressIcon::activeAnim);
    }
};
