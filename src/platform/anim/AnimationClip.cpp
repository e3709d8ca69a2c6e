/*
 * Turns animation JSON into clips and reads values out of them by time. Load fetches the text,
 * looks for a living clip made from the same text and otherwise calls Parse, which checks each
 * track and sorts its entries. Sample and FrameAt depend on that order, since both use a binary
 * search. The field codec at the end lets a scene field name a clip by its path.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <map>

#include "platform/scene/Resources.h"

namespace engine {

float AnimationClip::Track::Sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two checks above leave a time strictly inside the range, so a later key exists and it is
    // not the first one. With keys (0, 0), (0.5, 1), (1, 0) and time 0.75, next is (1, 0), prev is
    // (0.5, 1), f is 0.5 and the result is 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0 ? (time - prev->time) / span : 1;
    return prev->value + (next->value - prev->value) * f;
}

const AnimationClip::Frame* AnimationClip::Track::FrameAt(float time) const {
    if (frames.empty()) return nullptr;
    auto next = std::upper_bound(frames.begin(), frames.end(), time, [](float t, const Frame& f) { return t < f.time; });
    // A time before the first frame still shows that frame. With frames at 0 and 0.1, time 0.05
    // finds the one at 0.1 and steps back to the one at 0.
    return next == frames.begin() ? &frames.front() : &*(next - 1);
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const json& doc, std::string name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name_ = std::move(name);
    auto fail = [&](const std::string& what) { throw FieldError("animation " + clip->name_ + ": " + what); };
    if (!doc.is_object()) fail("expected an object");
    clip->loop_ = doc.value("loop", false);
    if (!doc.contains("tracks") || !doc["tracks"].is_array()) fail("tracks: expected a list");
    float lastKey = 0;
    for (std::size_t i = 0; i < doc["tracks"].size(); ++i) {
        const json& t = doc["tracks"][i];
        std::string where = "tracks[" + std::to_string(i) + "]";
        if (!t.is_object() || !t.contains("property") || !t["property"].is_string()) fail(where + ": property missing");
        Track track;
        track.path = t.value("path", "");
        track.component = t.value("component", "");
        track.property = t["property"].get<std::string>();
        // Only transform properties can be checked here, against a fixed list of axes; a
        // component's field name is accepted as written.
        if (track.component.empty()) {
            static const char* const known[] = {"position.x", "position.y", "position.z", "rotation.x", "rotation.y",
                                                "rotation.z", "scale.x",    "scale.y",    "scale.z"};
            if (std::find(std::begin(known), std::end(known), track.property) == std::end(known))
                fail(where + ": unknown transform property " + track.property);
        }
        auto readTime = [&](const json& entry) {
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number()) fail(where + ": expected [time, value]");
            return entry[0].get<float>();
        };
        if (t.contains("keys")) {
            for (const json& k : t["keys"]) {
                float time = readTime(k);
                if (!k[1].is_number()) fail(where + ": key values are numbers");
                track.keys.push_back({time, k[1].get<float>()});
            }
            // Stable, so keys with equal times stay in file order: Sample at exactly that time
            // starts from the last of them, which makes a jump possible.
            std::stable_sort(track.keys.begin(), track.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
            if (!track.keys.empty()) lastKey = std::max(lastKey, track.keys.back().time);
        } else if (t.contains("frames")) {
            if (track.component.empty()) fail(where + ": transform tracks take keys");
            // Braces evaluate left to right, so readTime has confirmed a two-item list before f[1]
            // is read.
            for (const json& f : t["frames"]) track.frames.push_back({readTime(f), f[1]});
            std::stable_sort(track.frames.begin(), track.frames.end(),
                             [](const Frame& a, const Frame& b) { return a.time < b.time; });
            if (!track.frames.empty()) lastKey = std::max(lastKey, track.frames.back().time);
        } else {
            fail(where + ": keys or frames missing");
        }
        clip->tracks_.push_back(std::move(track));
    }
    // A numeric duration wins even if keys lie beyond it; otherwise the latest key or frame of all
    // tracks sets the length. Tracks ending at 0.5 and 1 give 1.
    clip->duration_ = doc.contains("duration") && doc["duration"].is_number() ? doc["duration"].get<float>() : lastKey;
    if (clip->duration_ < 0) fail("duration below 0");
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view path) {
    // Weak pointers let a clip go once its last user drops it; the next Load then parses it again.
    static std::map<std::string, std::weak_ptr<AnimationClip>, std::less<>> cache;
    auto text = Resources::Current().ReadText(path, ".anim.json");
    if (!text) return nullptr;
    // Keyed by content too, so a changed file is read again.
    std::string key = std::string(path) + '\n' + *text;
    if (auto cached = cache[key].lock()) return cached;
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) throw FieldError("animation " + std::string(path) + ": not valid JSON");
    auto clip = Parse(doc, std::string(path));
    // Stored only after a successful parse, so bad content throws on each Load instead of leaving
    // a clip behind.
    cache[key] = clip;
    return clip;
}

void FieldCodec<std::shared_ptr<AnimationClip>>::Read(const json& j, std::shared_ptr<AnimationClip>& v, LoadContext&) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) detail::ThrowKind("an animation path", j);
    auto clip = AnimationClip::Load(j.get<std::string>());
    // Load reports a missing file as null, but a field that names a clip must get one; the old
    // value stays when this throws.
    if (!clip) throw FieldError("no animation at " + j.get<std::string>());
    v = std::move(clip);
}

}  // namespace engine
