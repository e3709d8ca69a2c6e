/*
 * Takes a JSON snapshot of the running game. Read walks the host's world for the coins, the level,
 * the choice panel and an optional target, and CentreOf turns a UI object into a canvas point.
 * Nothing is kept between calls, so each answer describes the moment it was asked for.
 */
#include "WebProbe.h"

#include <nlohmann/json.hpp>

#include "Scenario.h"
#include "TargetFinder.h"
#include "framework/Models/CoinValueModel.h"
#include "gameplay/choose/ChoosePanelView.h"
#include "levels/GameLevelController.h"
#include "platform/di/Container.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace crossroads::web {
namespace {

// The middle of the part of a UI object the masks above it leave showing, in canvas pixels.
nlohmann::json CentreOf(engine::GameObject& object, const desktop::Letterbox& box) {
    // The result is JSON null for an object that has no RectTransform or is inactive in the
    // hierarchy.
    auto* rect = dynamic_cast<engine::RectTransform*>(&object.transform());
    if (!rect || !object.activeInHierarchy()) return nullptr;
    engine::Rect shown = rect->ScreenRect();
    if (auto clip = engine::RectMask2D::ClipOf(object)) {
        engine::Rect visible = shown.Intersect(*clip);
        // An empty overlap keeps the unclipped rectangle, so an object scrolled wholly out of its
        // mask still answers with its own centre. A rectangle 100 wide starting at x 0, with only
        // its first 60 showing, gives centre x 30 instead of 50.
        if (visible.width > 0 && visible.height > 0) shown = visible;
    }
    engine::Vector2 p = box.ToWindow(shown.center());
    return {p.x, p.y};
}

}  // namespace

std::string WebProbe::Read(GameHost& host, const desktop::Letterbox& box, const std::string& target) {
    auto& world = host.engine().world();
    nlohmann::json out;
    out["coins"] = nullptr;
    // Has guards Resolve, so scenes without a coin model are passed over. If several scenes bind
    // one, the last in the list supplies the number.
    for (auto& scene : world.scenes())
        if (auto* c = di::Container::Of(scene.get()); c && c->Has<CoinValueModel>())
            out["coins"] = c->Resolve<CoinValueModel>().CurrentValue();
    auto* controller = world.FindObjectOfType<GameLevelController>(true);
    out["level"] = controller ? nlohmann::json(controller->CurrentLevel()) : nlohmann::json(nullptr);
    out["right"] = nullptr;
    out["panel"] = false;
    if (auto* view = world.FindObjectOfType<ChoosePanelView>(true); view && view->IsShown()) {
        out["panel"] = true;
        // The loop does not stop at a match: with two open winning cells, the later one's point is
        // kept.
        for (auto& ref : view->choosPanelCells)
            if (auto* cell = ref.get(); cell && cell->gameObject().activeInHierarchy() && cell->isWinChoose &&
                                        !cell->clickBlock)
                out["right"] = CentreOf(cell->gameObject(), box);
    }
    out["at"] = nullptr;
    if (!target.empty()) {
        std::string error;
        if (auto parsed = ParseTarget(target, host.engine().registry(), error)) {
            TargetFinder finder(world, host.engine().registry());
            if (auto found = finder.Find(*parsed); found.object) {
                out["at"] = CentreOf(*found.object, box);
                // Scene objects that are no UI have no point to tap, only a state to wait for.
                out["active"] = found.object->activeInHierarchy();
            } else {
                // A target that parses but finds nothing leaves "at" null and gives the finder's
                // reason; one that does not parse gives the parser's error under the same key.
                out["problem"] = found.problem;
            }
        } else {
            out["problem"] = error;
        }
    }
    return out.dump();
}

}  // namespace crossroads::web
