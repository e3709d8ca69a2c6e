// One entry of the end-count setter: the object to show after that many completed campaigns.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"

struct GameEndGameObjectData {
    int targetEndCount = 0;
    engine::ObjRef<engine::GameObject> targetGo;

    static void Describe(engine::Fields<GameEndGameObjectData>& f) {
        f("targetEndCount", &GameEndGameObjectData::targetEndCount);
        f("targetGo", &GameEndGameObjectData::targetGo);
    }
};
