/*
 * Hands out copies of a template by key and takes them back for reuse. CreatePool must come first
 * for a key; it stores the template and fills the queue of free copies. GetObject then moves a
 * copy from the queue to the map of used ones, making a new copy when none is free, and
 * ReturnObjectToQueue moves it back. The map nodes go through one spare list shared by the pools.
 */
#include "framework/Pool/PoolManager.h"

#include <utility>

#include "platform/core/World.h"
#include "platform/scene/Engine.h"

engine::ObjRef<PoolManager> PoolManager::_instance;

PoolManager::ObjectInstance::ObjectInstance(engine::GameObject& copy)
    : gameObject(&copy), transform(&copy.transform()), poolObjectScript(copy.GetComponent<PoolObject>()) {
    copy.SetActive(false);
}

void PoolManager::InstanceQueue::Enqueue(ObjectInstance instance) {
    // The ring is full, so it is unrolled into a larger buffer, oldest first: with 4 items and
    // head_ at 2, the slots are read as 2, 3, 0, 1 and head_ restarts at 0.
    if (count_ == items_.size()) {
        std::vector<ObjectInstance> grown;
        grown.reserve(items_.empty() ? 4 : items_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i) grown.push_back(std::move(items_[(head_ + i) % items_.size()]));
        // The ring arithmetic counts size, not capacity, so the reserved room is filled with empty
        // slots.
        grown.resize(grown.capacity());
        items_ = std::move(grown);
        head_ = 0;
    }
    items_[(head_ + count_) % items_.size()] = std::move(instance);
    ++count_;
}

// The queue must not be empty: count_ would wrap below zero, and before the first Enqueue the
// modulo would divide by zero.
PoolManager::ObjectInstance PoolManager::InstanceQueue::Dequeue() {
    ObjectInstance front = std::move(items_[head_]);
    items_[head_] = ObjectInstance{};
    head_ = (head_ + 1) % items_.size();
    --count_;
    return front;
}

PoolManager* PoolManager::instance() {
    if (!_instance && engine::World::HasCurrent())
        _instance = engine::World::Current().FindObjectOfType<PoolManager>();
    return _instance.get();
}

void PoolManager::OnDestroy() {
    // Destroying another manager leaves the cached one in place.
    if (_instance == this) _instance.Reset();
}

void PoolManager::CreatePool(const std::string& poolKey, engine::GameObject* prefab, int poolSeedSize) {
    if (poolPrefabs.contains(poolKey) || !prefab) return;
    poolPrefabs.emplace(poolKey, prefab);
    auto* script = prefab->GetComponent<PoolObject>();
    if (!script) script = &prefab->AddComponent<PoolObject>();
    // Set on the template before the first copy is made, because ReturnObjectToQueue finds a
    // copy's pool by the key in its own script.
    script->poolKey = poolKey;

    poolFreeDictionary.emplace(poolKey, InstanceQueue{});
    poolUsedDictionary.emplace(poolKey, UsedInstances{});
    // Made here so that a pool seeded with 0 copies has its holder too.
    Holder(poolKey);
    auto& queue = poolFreeDictionary.find(poolKey)->second;
    for (int i = 0; i < poolSeedSize; ++i) queue.Enqueue(MakeInstance(poolKey));
}

engine::GameObject& PoolManager::Holder(const std::string& poolKey) {
    auto& holder = poolParents[poolKey];
    if (!holder) holder = &engine::World::Current().CreateGameObject(poolKey + " pool", &gameObject());
    return *holder;
}

PoolManager::ObjectInstance PoolManager::MakeInstance(std::string_view poolKey) {
    engine::GameObject* prefab = poolPrefabs.find(poolKey)->second.get();
    // With the template gone the result is empty, and GetObject answers nullptr.
    if (!prefab) return {};
    engine::GameObject& holder = Holder(std::string(poolKey));
    return ObjectInstance(engine::Instantiate(*prefab, &holder));
}

engine::GameObject* PoolManager::GetObject(std::string_view poolKey, engine::Vector3 position,
                                           engine::Quaternion rotation) {
    auto freeIt = poolFreeDictionary.find(poolKey);
    if (freeIt == poolFreeDictionary.end()) return nullptr;
    InstanceQueue& queue = freeIt->second;

    // A copy destroyed by someone else while it waited is dropped, not handed out.
    ObjectInstance instance;
    while (!queue.Empty() && !instance.gameObject) instance = queue.Dequeue();
    if (!instance.gameObject) instance = MakeInstance(poolKey);
    engine::GameObject* go = instance.gameObject.get();
    if (!go) return nullptr;

    UsedInstances& used = poolUsedDictionary.find(poolKey)->second;
    if (!spareNodes_.empty()) {
        UsedInstances::node_type node = std::move(spareNodes_.back());
        spareNodes_.pop_back();
        // A node's key can be changed only while the node is outside a map.
        node.key() = go->GetInstanceID();
        node.mapped() = instance;
        used.insert(std::move(node));
    } else {
        used.emplace(go->GetInstanceID(), instance);
    }

    go->SetActive(true);
    instance.transform->SetPosition(position);
    instance.transform->SetRotation(rotation);
    // Runs last, so an override finds the copy active and in its place.
    if (PoolObject* script = instance.poolObjectScript.get()) script->OnAwake();
    return go;
}

void PoolManager::ReturnObjectToQueue(engine::GameObject* object) {
    if (!object) return;
    auto* script = object->GetComponent<PoolObject>();
    if (!script) return;
    auto usedIt = poolUsedDictionary.find(script->poolKey);
    if (usedIt == poolUsedDictionary.end()) return;
    // Taking the entry out is also the test that the copy is in use: a second return of the same
    // copy finds no node and stops, so it cannot be queued twice.
    UsedInstances::node_type node = usedIt->second.extract(object->GetInstanceID());
    if (node.empty()) return;

    script->CancelDone();
    object->SetActive(false);
    poolFreeDictionary.find(script->poolKey)->second.Enqueue(node.mapped());
    node.mapped() = ObjectInstance{};
    spareNodes_.push_back(std::move(node));
}
