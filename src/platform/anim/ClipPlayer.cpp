/*
 * Drives transforms and component fields from the tracks of one animation clip. Bind looks up the
 * target of each track once and keeps it as a binding; Advance moves the clock and calls Sample,
 * which writes the value for that time through each binding whose target is still alive. Bindings
 * point into the clip's own tracks, so clip_ has to stay held for as long as they exist. A track
 * that cannot be bound is logged and skipped, and the others still play.
 */
#include "platform/anim/ClipPlayer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene/Engine.h"

namespace engine {

void ClipPlayer::Bind(GameObject& root, std::shared_ptr<AnimationClip> clip) {
    // Comes first because the old bindings point into the clip that the next line lets go.
    Unbind();
    clip_ = std::move(clip);
    if (!clip_) return;
    ComponentRegistry& registry = Engine::Current().registry();
    for (const auto& track : clip_->tracks()) {
        GameObject* target = track.path.empty() ? &root : root.FindChild(track.path);
        if (!target) {
            Log::Warning("animation " + clip_->name() + ": no child " + track.path + " under " + root.name());
            continue;
        }
        Binding b{&track, {}};
        if (track.component.empty()) {
            b.target = &target->transform();
            std::string_view p = track.property;
            // "position.y" gives 0 here and 'y' - 'x' = 1 for the axis below. A property that
            // starts with neither word is taken as scale.
            b.transformProperty = p.starts_with("position") ? 0 : p.starts_with("rotation") ? 1 : 2;
            b.axis = p.back() - 'x';
        } else {
            const ComponentType* type = registry.Find(track.component);
            Component* found = nullptr;
            if (type)
                for (auto& c : target->components())
                    if (registry.TypeOf(*c) == type && !c->destroyPending()) found = c.get();
            const FieldInfo* field = type ? type->FindField(track.property) : nullptr;
            if (!found || !field) {
                Log::Warning("animation " + clip_->name() + ": " + target->name() + " has no " + track.component +
                             "." + track.property);
                continue;
            }
            b.target = found;
            // The field reader takes an untyped pointer, so the component is converted to its
            // registered type first. Sample uses this raw pointer only after the handle in target
            // has resolved.
            b.object = type->cast(found);
            b.field = field;
        }
        bindings_.push_back(b);
    }
}

void ClipPlayer::Unbind() {
    bindings_.clear();
    clip_.reset();
    time_ = 0;
    finished_ = false;
}

void ClipPlayer::Sample(float time) {
    if (!clip_) return;
    float d = clip_->duration();
    // With a duration of 2, time 5 becomes 1 in a looping clip and 2 in one that does not loop. A
    // duration of 0 bypasses fmod, which would return NaN.
    float t = clip_->loop() && d > 0 ? std::fmod(time, d) : std::min(time, d);
    for (auto& b : bindings_) {
        Component* c = b.target.get();
        if (!c) continue;
        if (b.transformProperty >= 0) {
            auto& tr = static_cast<Transform&>(*c);
            float v = b.track->Sample(t);
            // A track drives a single axis, so the whole vector is read, changed and written back
            // to keep the other two.
            Vector3 value = b.transformProperty == 0   ? tr.localPosition()
                            : b.transformProperty == 1 ? tr.localEulerAngles()
                                                       : tr.localScale();
            (b.axis == 0 ? value.x : b.axis == 1 ? value.y : value.z) = v;
            if (b.transformProperty == 0) tr.SetLocalPosition(value);
            else if (b.transformProperty == 1) tr.SetLocalEulerAngles(value);
            else tr.SetLocalScale(value);
            continue;
        }
        LoadContext ctx(&Resources::Current());
        try {
            if (!b.track->keys.empty()) {
                b.field->read(b.object, json(b.track->Sample(t)), ctx);
            } else if (const auto* frame = b.track->FrameAt(t); frame && frame != b.shown) {
                // Frames change rarely; a field is set only when its frame changes.
                b.field->read(b.object, frame->value, ctx);
                b.shown = frame;
            }
        } catch (const FieldError& e) {
            Log::Error("animation " + clip_->name() + ": " + b.track->component + "." + b.track->property + ": " + e.what());
            // Dropping the target means a refused value is logged once instead of on every sample.
            b.target.Reset();
        }
    }
}

// Sampling comes before the end check, so the step that passes the end still applies the final
// values. After that finished_ makes each call return false until Unbind, which Bind also runs,
// clears it.
bool ClipPlayer::Advance(float delta) {
    if (!clip_ || finished_) return false;
    time_ += delta;
    Sample(time_);
    if (!clip_->loop() && time_ >= clip_->duration()) {
        finished_ = true;
        return true;
    }
    return false;
}

}  // namespace engine
