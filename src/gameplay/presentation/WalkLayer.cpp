#include "gameplay/presentation/WalkLayer.h"

#include "platform/core/Log.h"
#include "platform/scene/FieldCodec.h"

namespace {
// A frame sits where its standing picture sits only when it covers the same box the same way.
bool Overlays(const engine::Sprite& frame, const engine::Sprite& standing) {
    return frame.rect().width == standing.rect().width && frame.rect().height == standing.rect().height &&
           frame.pixelsPerUnit() == standing.pixelsPerUnit() && frame.pivot().x == standing.pivot().x &&
           frame.pivot().y == standing.pivot().y;
}
}  // namespace

std::string WalkLayer::FramePath(const engine::Sprite& standing, int frame) {
    if (frame == kBlink) return standing.path() + "_blink";
    return standing.path() + "_walk" + std::to_string(frame);
}

void WalkLayer::Show(int frame) {
    engine::SpriteRenderer* renderer = renderer_.get();
    if (!renderer || frame < 0 || frame >= kFrames) return;
    // A sprite that is neither the one shown last nor the standing one was put there by someone
    // else: a new picture to walk with.
    if (renderer->sprite.get() != shown_ && renderer->sprite != frames_[WalkCycle::kStand]) Follow(renderer->sprite);
    const std::shared_ptr<engine::Sprite>& wanted = frames_[frame] ? frames_[frame] : frames_[WalkCycle::kStand];
    if (renderer->sprite != wanted) renderer->sprite = wanted;
    shown_ = wanted.get();
}

void WalkLayer::Follow(std::shared_ptr<engine::Sprite> standing) {
    frames_.fill(nullptr);
    frames_[WalkCycle::kStand] = std::move(standing);
    const engine::Sprite* base = frames_[WalkCycle::kStand].get();
    if (!base || base->file().empty()) return;  // made in code: it has no files beside it
    for (int frame = 1; frame < kFrames; ++frame) {
        try {
            auto sprite = engine::Sprite::Load(FramePath(*base, frame));
            if (sprite && !Overlays(*sprite, *base)) {
                engine::Log::Error("HERO: walk frame " + FramePath(*base, frame) + " is not drawn on the canvas of " +
                                   base->path() + "; the standing picture shows instead");
                sprite = nullptr;
            }
            frames_[frame] = std::move(sprite);
        } catch (const engine::FieldError& e) {
            // A broken frame leaves the standing picture in its place; the walk goes on.
            engine::Log::Error("HERO: walk frame " + FramePath(*base, frame) + ": " + e.what());
        }
    }
}
