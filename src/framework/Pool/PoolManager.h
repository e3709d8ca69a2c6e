// Pools of inactive copies of scene-object templates, keyed by a string, so that short-lived
// visual objects are reused instead of made and destroyed. Placed by the designer, reached
// through instance().
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/Pool/PoolObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Transform.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class PoolManager : public engine::Behaviour {
public:
    struct ObjectInstance {
        engine::ObjRef<engine::GameObject> gameObject;
        engine::ObjRef<engine::Transform> transform;
        engine::ObjRef<PoolObject> poolObjectScript;

        ObjectInstance() = default;
        // Caches the copy's transform and PoolObject and deactivates the copy.
        explicit ObjectInstance(engine::GameObject& copy);
    };

    // First in, first out, on one growing buffer: taking and putting back never allocates once
    // the buffer has reached the pool's peak size.
    class InstanceQueue {
    public:
        std::size_t Count() const { return count_; }
        bool Empty() const { return count_ == 0; }
        void Enqueue(ObjectInstance instance);
        ObjectInstance Dequeue();
        const ObjectInstance& At(std::size_t i) const { return items_[(head_ + i) % items_.size()]; }

    private:
        std::vector<ObjectInstance> items_;
        std::size_t head_ = 0, count_ = 0;
    };

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    template <class V>
    using KeyedBy = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;
    using UsedInstances = std::unordered_map<int, ObjectInstance>;

    KeyedBy<engine::ObjRef<engine::GameObject>> poolPrefabs;
    KeyedBy<engine::ObjRef<engine::GameObject>> poolParents;
    KeyedBy<InstanceQueue> poolFreeDictionary;
    KeyedBy<UsedInstances> poolUsedDictionary;

    static void Describe(engine::Fields<PoolManager>&) {}

    // The cached manager; when it is missing or destroyed, the first one in the open scenes.
    static PoolManager* instance();

    // A second call with a key that already has a template does nothing.
    void CreatePool(const std::string& poolKey, engine::GameObject* prefab, int poolSeedSize);
    // nullptr for a key without a pool.
    engine::GameObject* GetObject(std::string_view poolKey, engine::Vector3 position, engine::Quaternion rotation);
    // Objects without a PoolObject, or not handed out by this manager, are left alone.
    void ReturnObjectToQueue(engine::GameObject* object);

    void OnDestroy() override;

private:
    ObjectInstance MakeInstance(std::string_view poolKey);
    engine::GameObject& Holder(const std::string& poolKey);

    // Nodes of returned instances, reused for the next hand-out so the used dictionaries stop
    // allocating once they have held their peak.
    std::vector<UsedInstances::node_type> spareNodes_;
    static engine::ObjRef<PoolManager> _instance;
};
