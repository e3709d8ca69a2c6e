#include "platform/ui/UiWalk.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

class Walker {
public:
    explicit Walker(const std::function<void(const GraphicVisit&)>& visit) : visit_(visit) {}

    // Outside any canvas: look for root canvases.
    void Find(GameObject& go) {
        if (!go.activeInHierarchy() || HiddenCanvas(go)) return;
        if (Canvas* c = EnabledCanvas(go)) {
            c->FitToScreen();
            Inside(go, c->sortingOrder, 1, true);
            return;
        }
        for (const auto& child : go.children()) Find(*child);
    }

private:
    // A canvas switched off hides everything it holds.
    static bool HiddenCanvas(GameObject& go) {
        auto all = go.GetComponents<Canvas>();
        return !all.empty() && !EnabledCanvas(go);
    }
    static Canvas* EnabledCanvas(GameObject& go) {
        for (Canvas* c : go.GetComponents<Canvas>())
            if (c->enabled()) return c;
        return nullptr;
    }

    void Inside(GameObject& go, int order, float alpha, bool blocks) {
        if (!go.activeInHierarchy() || HiddenCanvas(go)) return;
        if (auto* rt = dynamic_cast<RectTransform*>(&go.transform()); rt && rt->rectParent()) rt->Layout();
        if (Canvas* c = EnabledCanvas(go); c && c->overrideSorting) order = c->sortingOrder;
        for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (g->ignoreParentGroups) {
                alpha = g->alpha;
                blocks = g->blocksRaycasts;
            } else {
                alpha *= g->alpha;
                blocks = blocks && g->blocksRaycasts;
            }
        }
        if (visit_) {
            for (Graphic* g : go.GetComponents<Graphic>()) {
                if (!g->enabled()) continue;
                visit_(GraphicVisit{g, order, depth_++, alpha, blocks});
            }
        }
        for (const auto& child : go.children()) Inside(*child, order, alpha, blocks);
    }

    const std::function<void(const GraphicVisit&)>& visit_;
    int depth_ = 0;
};

}  // namespace

void WalkUi(const World& world, const std::function<void(const GraphicVisit&)>& visit) {
    Walker walker(visit);
    for (const auto& scene : world.scenes()) {
        if (!scene->isLoaded()) continue;
        for (GameObject* root : scene->GetRootGameObjects()) walker.Find(*root);
    }
}

}  // namespace engine
