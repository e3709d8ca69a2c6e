#include "meta/costumes/CatalogueChecker.h"

#include <map>

#include "meta/costumes/CostumizationSpriteMeshData.h"
#include "meta/costumes/LinkCycleFinder.h"
#include "platform/scene/Records.h"

namespace costumes {

namespace {

using Element = const CostumizationSpriteMeshData*;

std::string FileOfRecord(const engine::Resources& resources, const std::string& path) {
    auto file = resources.FilePath(path + ".json");
    return file ? file->string() : path;
}

}  // namespace

std::vector<engine::ContentProblem> CatalogueChecker::Check(const std::vector<std::string>& folders, const std::string& listedIn) const {
    std::vector<engine::ContentProblem> out;
    std::vector<Element> elements;
    bool folderFailed = false;
    for (const auto& folder : folders) {
        // Each bad record has its line; the good ones beside it are still checked.
        auto loaded = resources_.records().LoadEach<CostumizationSpriteMeshData>(folder, [&](const std::string&, const std::exception& ex) {
            folderFailed = true;
            out.push_back({listedIn, "costume folder \"" + folder + "\"", ex.what()});
        });
        elements.insert(elements.end(), loaded.begin(), loaded.end());
    }

    // A slot outside the ten is the record reader's to refuse, with the folder above.
    std::map<std::string, Element> byId;
    for (Element e : elements) {
        auto [first, added] = byId.emplace(e->elementId, e);
        if (!added)
            out.push_back({FileOfRecord(resources_, e->path()), "field elementId", "\"" + e->elementId + "\" is already the id of " + first->second->path()});
    }

    // A failed folder leaves the catalogue incomplete: its missing defaults would only echo that.
    if (!folderFailed) {
        constexpr engine::EnumRange range = EnumRangeOf(CostumizationSlotTypeEnum{});
        for (std::int64_t i = range.first; i <= range.last; ++i) {
            auto slot = static_cast<CostumizationSlotTypeEnum>(i);
            std::string id = DefaultElementId(slot);
            if (!byId.count(id))
                out.push_back({listedIn, "field costumizationElementsPathes",
                               "no element has the default id \"" + id + "\" of slot " + SlotName(slot) + " (" + std::to_string(i) + ")"});
        }
    }

    // Each circle is told once, at the element whose link leads back round.
    for (const auto& cycle : LinkCycleFinder::Find(elements)) {
        std::string circle;
        for (Element e : cycle.circle) circle += "\"" + e->elementId + "\" -> ";
        circle += "\"" + cycle.circle.front()->elementId + "\"";
        out.push_back({FileOfRecord(resources_, cycle.closer->path()), "field linkedCostumizationElements",
                       "the links lead back round: " + circle});
    }
    return out;
}

}  // namespace costumes
