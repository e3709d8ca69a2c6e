#include "gameplay/presentation/ActionSpriteRenderAlpha.h"

// Every play makes a new sequence; one left from an earlier play (a loop that replays before
// its tween ended) keeps running on its own.
void ActionSpriteRenderAlpha::PlayAction() {
    auto* renderer = targetSpriteRender.get();
    if (!renderer) return;
    renderer->color.a = startAlpha;
    sequence = engine::Tweens::Sequence();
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
