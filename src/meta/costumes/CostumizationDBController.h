// The costume catalogue: every element record under the designer's resource folders, loaded when
// the component awakes so it is ready before anything starts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "meta/costumes/CostumizationSpriteMeshData.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class CostumizationDBController : public engine::Behaviour {
public:
    using Element = const CostumizationSpriteMeshData*;

    std::vector<Element> costumizationDatas;
    std::vector<std::string> costumizationElementsPathes;

    void Awake() override;

    // Appends the records of each folder in turn, then orders the catalogue as the shop lists it:
    // owned-from-the-start first, then the ones for a rewarded video, then by price; the loaded
    // order stays among equals.
    void LoadCostumizationDatas();
    // The first element with exactly this id, or nullptr.
    Element TryGetSpriteMeshDataByName(std::string_view _targetDataName) const;
    const std::vector<Element>& GetAllCostumizationSpriteMeshDatas() const { return costumizationDatas; }
    const std::vector<Element>& CostumizationSpriteMeshDatas() const { return costumizationDatas; }

    static void Describe(engine::Fields<CostumizationDBController>& f) {
        f("costumizationElementsPathes", &CostumizationDBController::costumizationElementsPathes);
    }
};
