// The anchored-position tween both sliding panels use: one slide at a time per panel.
#pragma once

#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

struct Slide {
    // Kills `running` (a slide still under way would fight the new one) and starts the next.
    static engine::Tween AnchoredTo(engine::RectTransform& rt, engine::Tween running, engine::Vector2 to, float duration,
                                    engine::Ease ease) {
        running.Kill();
        engine::RectTransform* r = &rt;
        return engine::Tweens::To([r] { return r->anchoredPosition(); }, [r](engine::Vector2 v) { r->SetAnchoredPosition(v); },
                                  to, duration)
            .SetEase(ease)
            .SetTarget(r);
    }
};
