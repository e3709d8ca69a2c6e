/*
 * Subscribes to the animator's end event and destroys the whole game object when it fires, unless
 * destroyAftherEnd is off; without an animator nothing is subscribed.
 */
#include "framework/UIAnim/DestroyedAnimation.h"

#include "platform/anim/Animator.h"
#include "platform/core/World.h"

void DestroyedAnimation::Start() {
    if (auto* animator = GetComponent<engine::Animator>())
        end_ = animator->OnEnd.Subscribe([this](const std::string&) { AnimationEnd(); });
}

void DestroyedAnimation::OnDestroy() { end_.Reset(); }

void DestroyedAnimation::AnimationEnd() {
    if (destroyAftherEnd) engine::World::Destroy(&gameObject());
}
