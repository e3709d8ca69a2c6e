/*
 * Starts the tweens behind the move, rotate, scale, fade and camera width actions. Each PlayAction
 * leaves at once when its target is missing, puts the target in its start state, then hands a
 * tween the end value, duration and easing. The move, rotate and fade actions keep their tween in
 * the sequence member; scale and camera width start theirs without it.
 */
#include "gameplay/presentation/ActionCamAdaptWidth.h"
#include "gameplay/presentation/ActionMove.h"
#include "gameplay/presentation/ActionRotate.h"
#include "gameplay/presentation/ActionScale.h"
#include "gameplay/presentation/ActionSpriteMeshInstanceAlpha.h"
#include "gameplay/presentation/ActionSpriteRenderAlpha.h"

// Every play makes a new sequence; one left from an earlier play (a loop that replays before
// its move ended) keeps running on its own.

void ActionMove::PlayAction() {
    auto* target = targetTransform.get();
    if (!target || !startPoint || !endPoint) return;
    engine::Vector3 start = startPoint->position();
    engine::Vector3 end = endPoint->position();
    engine::Vector3 now = target->position();
    // A constant axis takes the target's present value at both ends: with yConstant and the target
    // at y 3, points (0, 0) and (5, 1) give a move from (0, 3) to (5, 3).
    if (xConstant) start.x = end.x = now.x;
    if (yConstant) start.y = end.y = now.y;
    if (zConstant) start.z = end.z = now.z;
    target->SetPosition(start);
    sequence = engine::Tweens::Sequence();
    sequence.Append(engine::Tweens::Move(*target, end, moveTime).SetEase(moveType));
}

void ActionRotate::PlayAction() {
    auto* target = targetTransform.get();
    if (!target) return;
    target->SetEulerAngles(startRotate);
    sequence = engine::Tweens::Sequence();
    sequence.Append(engine::Tweens::Rotate(*target, targetRotate, rotateTime, rotateMode).SetEase(rotateType));
}

void ActionScale::PlayAction() {
    auto* target = targetTransform.get();
    if (!target) return;
    target->SetLocalScale(startScale);
    // The sequence member is not touched here, so it holds no handle to this tween.
    engine::Tweens::Scale(*target, targetScale, scaleTime).SetEase(scaleType);
}

void ActionSpriteRenderAlpha::PlayAction() {
    auto* renderer = targetSpriteRender.get();
    if (!renderer) return;
    renderer->color.a = startAlpha;
    sequence = engine::Tweens::Sequence();
    // The lambdas hold a reference they test on each call, because the renderer may be gone while
    // the tween still runs.
    engine::ObjRef<engine::SpriteRenderer> ref = renderer;
    sequence.Append(engine::Tweens::Alpha(
                        [ref] { return ref ? ref->color : engine::Color{}; },
                        [ref](engine::Color c) {
                            if (auto* r = ref.get()) r->color = c;
                        },
                        endAlpha, alphaTime)
                        .SetTarget(renderer)
                        .SetEase(alphaTransformType));
}

void ActionSpriteMeshInstanceAlpha::PlayAction() {
    auto* mesh = spriteMeshInstance.get();
    if (!mesh) return;
    engine::Color tint = mesh->color;
    tint.a = startAlpha;
    mesh->color = tint;
    // The tween reads and writes this member, not the mesh, so colour changes made to the mesh
    // meanwhile are overwritten on the next step. A replay resets it for an older fade as well.
    working_ = tint;
    sequence = engine::Tweens::Sequence();
    // Starting from the tinted colour keeps red, green and blue equal at both ends, so only alpha
    // changes.
    engine::Color to = tint;
    to.a = endAlpha;
    engine::ObjRef<engine::SpriteMeshInstance> ref = mesh;
    auto fade = engine::Tweens::To([this] { return working_; },
                                   [this, ref](engine::Color c) {
                                       working_ = c;
                                       if (auto* m = ref.get()) m->color = working_;
                                   },
                                   to, alphaTime)
                    .SetTarget(this)
                    .SetEase(alphaTransformType);
    sequence.Append(fade);
}

void ActionCamAdaptWidth::PlayAction() {
    auto* adapter = cameraAdaptWidth.get();
    if (!adapter) return;
    adapter->sceneWidth = startAdaptWidth;
    engine::ObjRef<CameraAdaptWidth> ref = adapter;
    // The getter needs some number even when the adapter is gone; the setter then does nothing.
    engine::Tweens::To([ref] { return ref ? ref->sceneWidth : 0.0f; },
                       [ref](float w) {
                           if (auto* a = ref.get()) a->sceneWidth = w;
                       },
                       endAdaptWidth, changeTme)
        .SetTarget(adapter)
        .SetEase(changeType);
}
