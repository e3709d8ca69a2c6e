/*
 * Gathers the element records of the configured folders into one sorted catalogue when the
 * component awakes, and answers lookups by id with a linear scan over it.
 */
#include "meta/costumes/CostumizationDBController.h"

#include <algorithm>

#include "platform/scene/Resources.h"

void CostumizationDBController::Awake() { LoadCostumizationDatas(); }

void CostumizationDBController::LoadCostumizationDatas() {
    auto& records = engine::Resources::Current().records();
    for (const auto& folder : costumizationElementsPathes)
        for (const auto* element : records.LoadAll<CostumizationSpriteMeshData>(folder)) costumizationDatas.push_back(element);
    // The flags outrank the price: a default element at 500 comes before a reward element at 0,
    // which comes before a plain one at 10.
    std::stable_sort(costumizationDatas.begin(), costumizationDatas.end(), [](Element a, Element b) {
        if (a->defaultScin != b->defaultScin) return a->defaultScin;
        if (a->avaibleForReward != b->avaibleForReward) return a->avaibleForReward;
        return a->price < b->price;
    });
}

// The match is exact, case included. If two elements share an id, the one sorted first wins.
CostumizationDBController::Element CostumizationDBController::TryGetSpriteMeshDataByName(std::string_view _targetDataName) const {
    for (Element e : costumizationDatas)
        if (e && e->elementId == _targetDataName) return e;
    return nullptr;
}
