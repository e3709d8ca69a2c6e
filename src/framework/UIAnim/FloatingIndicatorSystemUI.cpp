/*
 * Sends pooled icons from a given point to the finish point and hands each back when its flight
 * ends. Start creates the pool under indicatorPoolKey and Spawn draws from the same key, so the
 * key must not change in between.
 */
#include "framework/UIAnim/FloatingIndicatorSystemUI.h"

#include <cmath>

#include "framework/Pool/PoolManager.h"
#include "framework/Utils/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

void FloatingIndicatorSystemUI::Start() {
    if (PoolManager* pool = PoolManager::instance())
        pool->CreatePool(indicatorPoolKey, indicatorPrefab.get(), indicatorSpawnCount);
}

engine::GameObject* FloatingIndicatorSystemUI::Spawn(engine::Vector3 pos) {
    PoolManager* pool = PoolManager::instance();
    if (!pool) return nullptr;
    engine::GameObject* indicator = pool->GetObject(indicatorPoolKey, pos, engine::Quaternion::Identity());
    if (!indicator) return nullptr;
    indicator->SetParent(&gameObject());
    // Without a finish point the indicator stays where it appeared for the flight time and then
    // goes back to the pool.
    engine::Vector3 to = finishMovePoint ? finishMovePoint->transform().position() : pos;
    // The callback runs long after this call returns, so it carries an object reference instead of
    // the raw pointer.
    engine::ObjRef<engine::GameObject> flying(indicator);
    engine::Tweens::Move(indicator->transform(), to, kFlightTime).OnComplete([flying] {
        if (PoolManager* manager = PoolManager::instance()) manager->ReturnObjectToQueue(flying.get());
    });
    return indicator;
}

void FloatingIndicatorSystemUI::SpawnRandomMultiply(engine::Vector3 pos, int _count) {
    for (int i = 0; i < _count; ++i) {
        // The square root spreads the points evenly over the disc instead of crowding the centre.
        float radius = std::sqrt(Framework::Utils::Random::Value());
        // A radius of 0.5 with a random value of 0.25 here means a quarter turn, so the offset is
        // (0, 0.5).
        float angle = Framework::Utils::Random::Value() * 2.0f * engine::kPi;
        Spawn(pos + engine::Vector3{radius * std::cos(angle), radius * std::sin(angle), 0});
    }
}
