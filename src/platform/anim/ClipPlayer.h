// Plays one clip on an object tree: binds each track to its target once, then samples by time.
// Targets are held by handle, so a destroyed child just stops being animated.
#pragma once

#include <memory>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"

namespace engine {

class GameObject;
class Component;

class ClipPlayer {
public:
    void Bind(GameObject& root, std::shared_ptr<AnimationClip> clip);
    void Unbind();
    // Applies the clip at `time` seconds (wrapped when the clip loops, else held at the end).
    void Sample(float time);
    // Advances by `delta`; true in the step in which a clip that does not loop reaches its end.
    bool Advance(float delta);

    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    float time() const { return time_; }
    void SetTime(float t) { time_ = t; }
    bool finished() const { return finished_; }

private:
    struct Binding {
        const AnimationClip::Track* track;
        ObjRef<Component> target;
        void* object = nullptr;                // the component as its registered type
        const FieldInfo* field = nullptr;      // component tracks
        int transformProperty = -1;            // 0 position, 1 rotation, 2 scale
        int axis = 0;
        const AnimationClip::Frame* shown = nullptr;
    };
    std::shared_ptr<AnimationClip> clip_;
    std::vector<Binding> bindings_;
    float time_ = 0;
    bool finished_ = false;
};

}  // namespace engine
