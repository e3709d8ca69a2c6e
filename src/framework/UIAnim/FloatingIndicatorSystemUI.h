// Indicator icons that fly from where something was earned to a counter, taken from a pool.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class FloatingIndicatorSystemUI : public engine::Behaviour {
public:
    static constexpr float kFlightTime = 1;

    engine::ObjRef<engine::GameObject> finishMovePoint;
    engine::ObjRef<engine::GameObject> indicatorPrefab;
    std::string indicatorPoolKey;
    int indicatorSpawnCount = 15;

    static void Describe(engine::Fields<FloatingIndicatorSystemUI>& f) {
        f("finishMovePoint", &FloatingIndicatorSystemUI::finishMovePoint);
        f("indicatorPrefab", &FloatingIndicatorSystemUI::indicatorPrefab);
        f("indicatorPoolKey", &FloatingIndicatorSystemUI::indicatorPoolKey);
        f("indicatorSpawnCount", &FloatingIndicatorSystemUI::indicatorSpawnCount);
    }

    void Start() override;
    // The indicator sent off, or nullptr when there is no pool to take it from.
    engine::GameObject* Spawn(engine::Vector3 pos);
    void SpawnRandomMultiply(engine::Vector3 pos, int _count);
};
