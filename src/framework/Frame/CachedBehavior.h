// A component base that looks up its own siblings once and keeps what it found (or that nothing
// was found: an empty result is cached too and the look-up is not repeated).
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Colliders3D.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/RectTransform.h"

namespace Framework::Common {

// Hands out pointers to the object's own parts, each looked up on the first call of its accessor.
// Every accessor goes through Cached, which pairs a slot with a flag; Sibling adds the component
// search. Nothing clears a flag, so a sibling must exist before its accessor is first called.
class CachedBehavior : public engine::Behaviour {
public:
    engine::Transform* CachedTransform() { return Cached(_transform, _transformCached, [this] { return &transform(); }); }
    engine::GameObject* CachedGameObject() { return Cached(_gameobject, _goCached, [this] { return &gameObject(); }); }
    engine::Rigidbody2D* CachedRigidBody2D() { return Sibling(_rigidbody2D, _rb2dCached); }
    engine::Rigidbody* CachedRigidBody() { return Sibling(_rigidbody, _rbCached); }
    engine::Collider* CachedCollider() { return Sibling(_collider, _colliderCached); }
    engine::RectTransform* CachedRectTransform() {
        // A rect transform is the object's transform itself, so it is found by a cast; an object
        // with a plain transform caches null.
        return Cached(_recttransform, _recttransformCached,
                      [this] { return dynamic_cast<engine::RectTransform*>(&transform()); });
    }
    engine::AudioSource* CachedAudioSource() { return Sibling(_audioSource, _audioSourceCached); }

private:
    template <class T, class Find>
    T* Cached(T*& slot, bool& cached, Find find) {
        // The flag decides, not the slot, because null is a valid cached answer.
        if (!cached) {
            cached = true;
            slot = find();
        }
        return slot;
    }
    template <class T>
    T* Sibling(T*& slot, bool& cached) {
        // T comes from the slot, so the declared type of the member selects the component to
        // search for.
        return Cached(slot, cached, [this] { return GetComponent<T>(); });
    }

    // A slot means something only once the flag after it is true.
    engine::Transform* _transform = nullptr;
    bool _transformCached = false;
    engine::GameObject* _gameobject = nullptr;
    bool _goCached = false;
    engine::Rigidbody2D* _rigidbody2D = nullptr;
    bool _rb2dCached = false;
    engine::Rigidbody* _rigidbody = nullptr;
    bool _rbCached = false;
    engine::Collider* _collider = nullptr;
    bool _colliderCached = false;
    engine::RectTransform* _recttransform = nullptr;
    bool _recttransformCached = false;
    engine::AudioSource* _audioSource = nullptr;
    bool _audioSourceCached = false;
};

}  // namespace Framework::Common
