#include "levels/StarUI.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

void StarUI::Show() {
    transform().SetLocalScale({0, 0, 0});
    Invoke("PlayAnim", playDelay, [this] { PlayAnim(); });
}

void StarUI::PlayAnim() { engine::Tweens::Scale(transform(), 1.0f, showAnimTime).SetEase(animEaseEffect); }

void StarUI::Hide() {
    // A hidden star stays hidden: a pop-in still waiting or running would bring it back.
    CancelInvoke("PlayAnim");
    engine::Tweens::KillTarget(&transform());
    transform().SetLocalScale({0, 0, 0});
}
