#include "gameplay/presentation/ActionSpriteMeshInstanceAlpha.h"

// Every play makes a new sequence; one left from an earlier play (a loop that replays before
// its tween ended) keeps running on its own.
void ActionSpriteMeshInstanceAlpha::PlayAction() {
    auto* mesh = spriteMeshInstance.get();
    if (!mesh) return;
    engine::Color tint = mesh->color;
    tint.a = startAlpha;
    mesh->color = tint;
    working_ = tint;
    sequence = engine::Tweens::Sequence();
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
