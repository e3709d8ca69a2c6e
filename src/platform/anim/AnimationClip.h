// Keyed animation as a resource: "Anim/hero_walk" is content/Anim/hero_walk.anim.json.
//   {"duration": 1, "loop": true, "tracks": [
//     {"path": "Body", "property": "position.y", "keys": [[0, 0], [0.5, 1], [1, 0]]},
//     {"property": "rotation.z", "keys": [[0, 0], [1, 90]]},
//     {"component": "SpriteRenderer", "property": "sprite", "frames": [[0, "Sprites/a"], [0.1, "Sprites/b"]]},
//     {"component": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [1, 1]]}]}
// Tracks without a component drive the local transform (position, rotation in degrees, scale,
// one axis each); others set a registered field of a component: "keys" interpolate numbers,
// "frames" step through any values the field reads (sprite frames). `path` finds a child.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace engine {

class AnimationClip {
public:
    struct Key {
        float time;
        float value;
    };
    struct Frame {
        float time;
        json value;
    };
    struct Track {
        std::string path;       // child path from the animated object; empty: the object itself
        std::string component;  // empty: the transform
        std::string property;   // "position.x" ... for the transform, else a field name
        std::vector<Key> keys;
        std::vector<Frame> frames;
        // The value at `time`: linear between keys, held before the first and after the last.
        float Sample(float time) const;
        // The frame showing at `time` (the last one at or before it).
        const Frame* FrameAt(float time) const;
    };

    // nullptr when there is no such file; bad content throws FieldError naming the clip.
    static std::shared_ptr<AnimationClip> Load(std::string_view path);
    static std::shared_ptr<AnimationClip> Parse(const json& document, std::string name);

    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    bool loop() const { return loop_; }
    const std::vector<Track>& tracks() const { return tracks_; }

private:
    std::string name_;
    float duration_ = 0;
    bool loop_ = false;
    std::vector<Track> tracks_;
};

template <>
struct FieldCodec<std::shared_ptr<AnimationClip>> {
    static void Read(const json& j, std::shared_ptr<AnimationClip>& v, LoadContext& ctx);
    static json Write(const std::shared_ptr<AnimationClip>& v, SaveContext&) {
        return v ? json(v->name()) : json(nullptr);
    }
};

}  // namespace engine
