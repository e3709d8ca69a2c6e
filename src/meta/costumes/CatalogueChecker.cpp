#include "meta/costumes/CatalogueChecker.h"

#include <map>

#include "meta/costumes/CostumizationSpriteMeshData.h"
#include "platform/scene/Records.h"

namespace costumes {

namespace {

using Element = const CostumizationSpriteMeshData*;

std::string FileOfRecord(const engine::Resources& resources, const std::string& path) {
    auto file = resources.FilePath(path + ".json");
    return file ? file->string() : path;
}

// Depth first over the links; a link back to an element still on the way is a circle, told once.
class CycleFinder {
public:
    CycleFinder(const engine::Resources& resources, std::vector<engine::ContentProblem>& out) : resources_(resources), out_(out) {}

    void Visit(Element e) {
        state_[e] = State::OnPath;
        path_.push_back(e);
        for (const auto& link : e->linkedCostumizationElements) {
            Element next = link.get();
            if (!next) continue;
            auto s = state_.find(next);
            if (s == state_.end()) {
                Visit(next);
            } else if (s->second == State::OnPath) {
                Report(next, e);
            }
        }
        path_.pop_back();
        state_[e] = State::Done;
    }
    bool Seen(Element e) const { return state_.count(e) != 0; }

private:
    enum class State { OnPath, Done };

    // Told at `closer`, the element whose link leads back to `start`.
    void Report(Element start, Element closer) {
        std::string circle;
        bool in = false;
        for (Element e : path_) {
            in = in || e == start;
            if (in) circle += "\"" + e->elementId + "\" -> ";
        }
        circle += "\"" + start->elementId + "\"";
        out_.push_back({FileOfRecord(resources_, closer->path()), "field linkedCostumizationElements",
                        "the links lead back round: " + circle});
    }

    const engine::Resources& resources_;
    std::vector<engine::ContentProblem>& out_;
    std::map<Element, State> state_;
    std::vector<Element> path_;
};

}  // namespace

std::vector<engine::ContentProblem> CatalogueChecker::Check(const std::vector<std::string>& folders, const std::string& listedIn) const {
    std::vector<engine::ContentProblem> out;
    std::vector<Element> elements;
    bool folderFailed = false;
    for (const auto& folder : folders) {
        try {
            for (Element e : resources_.records().LoadAll<CostumizationSpriteMeshData>(folder)) elements.push_back(e);
        } catch (const std::exception& ex) {
            folderFailed = true;
            out.push_back({listedIn, "costume folder \"" + folder + "\"", ex.what()});
        }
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

    CycleFinder cycles(resources_, out);
    for (Element e : elements)
        if (!cycles.Seen(e)) cycles.Visit(e);
    return out;
}

}  // namespace costumes
