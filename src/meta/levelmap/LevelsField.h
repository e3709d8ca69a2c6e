// The buttons of one range of levels: made once from a template on the first fill, their looks
// applied again from fresh progress numbers on every later fill.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Transform.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/time/Routine.h"

class LevelMapItem;

class LevelsField : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> levelMapItemPrefab;
    engine::ObjRef<engine::Transform> levelMapItemContainer;
    std::vector<engine::ObjRef<LevelMapItem>> levelMapItems;
    int maxLevelIsCompleted = 0;
    int maxLevel = 0;
    int minLevel = 0;
    int maxCompletedLevel = 0;
    int currentLevel = 0;

    void InitLevelMap(int _currentLevel, int _minLevel, int _maxLevel, int _maxCompletedLevel, int _maxLevelIsCompleted);
    void SetupLevelMapItemsStates();
    void Load() { gameObject().SetActive(true); }
    void Unload() { gameObject().SetActive(false); }

    void OnEnable() override { SetupLevelMapItemsStates(); }

    engine::Routine FillLevelMap();
    engine::Routine BuildLevelMap();

    static void Describe(engine::Fields<LevelsField>& f) {
        f("levelMapItemPrefab", &LevelsField::levelMapItemPrefab);
        f("levelMapItemContainer", &LevelsField::levelMapItemContainer);
    }
};
