// Shows the one object of its list that belongs to how often the whole campaign was completed;
// beyond the last listed count, the entry with the largest count.
#pragma once

#include <vector>

#include "gameplay/flow/GameEndGameObjectData.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameEndCounter;

class GameEndGameObjectSetter : public engine::Behaviour, public di::IInjectable {
public:
    engine::ObjRef<GameEndCounter> gameEndCounter;
    std::vector<GameEndGameObjectData> gameEndGameObjectDataList;

    void InjectFields(di::Injector& in) override;
    void Start() override;

    static void Describe(engine::Fields<GameEndGameObjectSetter>& f) {
        f("gameEndGameObjectDataList", &GameEndGameObjectSetter::gameEndGameObjectDataList);
    }
};
