// Any bytes as an element record file, beside a record that refers back to it: refused with a
// ContentError naming a file, or loaded to a record whose references all lead to loaded records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "meta/costumes/CostumizationSpriteMeshData.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    engine::ComponentRegistry registry;
    engine::Resources resources(registry, {});
    resources.AddProvider([&](std::string_view path) -> std::optional<std::string> {
        if (path == "Fuzz/input") return input;
        if (path == "Fuzz/other")
            return R"({"record": "CostumizationSpriteMeshData", "fields": {"elementId": "other",
                       "linkedCostumizationElements": [{"asset": "Fuzz/input"}]}})";
        return std::nullopt;
    });
    const CostumizationSpriteMeshData* record = nullptr;
    try {
        record = resources.records().Load<CostumizationSpriteMeshData>("Fuzz/input");
    } catch (const engine::ContentError& e) {
        if (std::string(e.what()).find(".json") == std::string::npos) std::abort();
        return 0;
    }
    if (!record) std::abort();
    for (const auto& linked : record->linkedCostumizationElements)
        if (linked && linked->path().rfind("Fuzz/", 0) != 0) std::abort();
    return 0;
}
