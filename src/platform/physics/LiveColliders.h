// The live colliders of one kind (enabled on an active object), kept as they come and go, so that
// each physics step's contact pass walks them alone instead of the whole world.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class World;

template <class C>
class LiveColliders {
public:
    struct Entry {
        C* collider;
        const World* world;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    static void Add(C& c, const World& world) {
        if (c.liveIndex_ != kNone) return;
        auto& list = List();
        c.liveIndex_ = list.size();
        list.push_back({&c, &world});
    }
    static void Remove(C& c) {
        if (c.liveIndex_ == kNone) return;
        // Order carries no meaning here (contacts are sorted by id), so the last one fills the gap.
        auto& list = List();
        std::size_t at = c.liveIndex_;
        list[at] = list.back();
        list[at].collider->liveIndex_ = at;
        list.pop_back();
        c.liveIndex_ = kNone;
    }
    // A collider that went live or stopped being live.
    static void Follow(C& c, const World& world, bool live) {
        if (live) Add(c, world);
        else Remove(c);
    }
    static const std::vector<Entry>& All() { return List(); }

private:
    static std::vector<Entry>& List() {
        static std::vector<Entry> list;
        return list;
    }
};

}  // namespace engine
