/*
 * Chooses one listed object at scene start from the stored end count. An exact match wins;
 * otherwise the entry with the largest target is used, so the list needs no sorting.
 */
#include "gameplay/flow/GameEndGameObjectSetter.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/GameEndCounter.h"

void GameEndGameObjectSetter::InjectFields(di::Injector& in) { in(gameEndCounter); }

void GameEndGameObjectSetter::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    for (auto& entry : gameEndGameObjectDataList)
        if (auto* go = entry.targetGo.get()) go->SetActive(false);
    int count = 0;
    if (auto* counter = gameEndCounter.get()) count = counter->GameEndCount();

    const GameEndGameObjectData* largest = nullptr;
    for (auto& entry : gameEndGameObjectDataList) {
        if (!largest || entry.targetEndCount > largest->targetEndCount) largest = &entry;
        if (entry.targetEndCount == count) {
            if (auto* go = entry.targetGo.get()) go->SetActive(true);
            return;
        }
    }
    // A count of 0 without its own entry shows nothing. With targets 1, 2 and 3, a count of 7
    // shows entry 3.
    if (count == 0 || !largest) return;
    if (auto* go = largest->targetGo.get()) go->SetActive(true);
}
