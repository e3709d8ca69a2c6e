// A component base that looks up its own siblings once and keeps what it found (or that
// nothing was found).
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/time/Behaviour.h"

namespace Framework::Common {

class CachedBehavior : public engine::Behaviour {
public:
    engine::Transform* CachedTransform() { return &transform(); }
    engine::GameObject* CachedGameObject() { return &gameObject(); }

    // The sibling of type T, looked up on the first call only. The physics, rect-transform and
    // audio kinds instantiate this with their own types.
    template <class T>
    T* Cached(T*& slot, bool& cachedFlag) {
        if (!cachedFlag) {
            cachedFlag = true;
            slot = GetComponent<T>();
        }
        return slot;
    }
};

}  // namespace Framework::Common
