/*
 * Turns the world into a flat list of draw items. Build takes the cameras in draw order; for each
 * it records any clear, then AppendSpriteDraws walks the loaded scenes with a Collector, sorts
 * what was gathered and projects it to pixels. AfterLateUpdate marks the list stale and drawList
 * rebuilds it on the next read, so further reads in the same frame reuse it.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayers.h"

namespace engine {

namespace {

// One step of a renderer's sort key: the renderer itself, or a sorting group around it.
struct SortLevel {
    int layer = 0;
    int order = 0;
    float depth = 0;
    int unit = 0;  // traversal index of the group or renderer: keeps a group's members together
};

// The key runs from the outermost enabled group inwards and ends with the renderer's own level.
struct Entry {
    const Renderer* renderer;
    std::vector<SortLevel> key;
};

// Compares from the outside in. Members of one group share its level exactly and so fall through
// to their own levels, while an outsider differs from it at least by unit. A group with unit 0 and
// members 1 and 2 thus stays together against an otherwise equal renderer with unit 3.
bool PaintsBefore(const Entry& a, const Entry& b) {
    std::size_t n = std::min(a.key.size(), b.key.size());
    for (std::size_t i = 0; i < n; ++i) {
        const SortLevel& p = a.key[i];
        const SortLevel& q = b.key[i];
        if (p.layer != q.layer) return p.layer < q.layer;
        if (p.order != q.order) return p.order < q.order;
        if (p.depth != q.depth) return p.depth > q.depth;  // farther first
        if (p.unit != q.unit) return p.unit < q.unit;
    }
    // An entry compared with itself gets here and yields false, as the sort requires.
    return a.key.size() < b.key.size();
}

class Collector {
public:
    Collector(const Camera& camera)
        : camera_(camera), camPos_(camera.transform().position()), forward_(camera.forward()) {}

    void Visit(const GameObject& go) {
        if (!go.activeInHierarchy()) return;
        const SortingGroup* group = go.GetComponent<SortingGroup>();
        bool grouped = group && group->enabled();
        if (grouped)
            stack_.push_back({SortingLayers::IndexOf(group->sortingLayerName), group->sortingOrder, Depth(go), next_++});
        // Decides about this object's renderers but does not stop the walk, since children may be
        // on a layer the camera does draw.
        bool shown = camera_.DrawsLayer(go.layer());
        for (const Renderer* r : go.GetComponents<Renderer>()) {
            if (!shown || !r->isVisible()) continue;
            Entry e{r, stack_};
            e.key.push_back({SortingLayers::IndexOf(r->sortingLayerName), r->sortingOrder, Depth(go), next_++});
            entries.push_back(std::move(e));
        }
        for (const auto& child : go.children()) Visit(*child);
        // Balances the push above, so siblings visited next do not inherit this group.
        if (grouped) stack_.pop_back();
    }

    std::vector<Entry> entries;

private:
    // Distance along the view direction, not in a straight line, so objects on one plane facing
    // the camera tie and fall back to traversal order.
    float Depth(const GameObject& go) const { return Vector3::Dot(go.transform().position() - camPos_, forward_); }
    const Camera& camera_;
    Vector3 camPos_, forward_;
    std::vector<SortLevel> stack_;
    int next_ = 0;
};

}  // namespace

void AppendSpriteDraws(const World& world, const Camera& camera, DrawList& list) {
    Collector collector(camera);
    for (const auto& scene : world.scenes()) {
        if (!scene->isLoaded()) continue;
        for (GameObject* root : scene->GetRootGameObjects()) collector.Visit(*root);
    }
    std::stable_sort(collector.entries.begin(), collector.entries.end(), PaintsBefore);
    Rect viewport = camera.pixelRect();
    for (const Entry& e : collector.entries) {
        Vector3 world4[4];
        // The result can be ignored: Visit kept just the renderers that are visible, which
        // includes having a sprite.
        e.renderer->WorldCorners(world4);
        DrawItem item;
        item.kind = DrawKind::Sprite;
        item.sprite = e.renderer->drawnSprite();
        for (int i = 0; i < 4; ++i) {
            Vector3 s = camera.WorldToScreenPoint(world4[i]);
            item.corners[static_cast<std::size_t>(i)] = {s.x, s.y};
        }
        item.uvMin = e.renderer->mainTextureOffset;
        item.uvMax = e.renderer->mainTextureOffset + e.renderer->mainTextureScale;
        item.color = e.renderer->drawnColor();
        item.sourceId = e.renderer->GetInstanceID();
        item.depth = e.key.back().depth;
        item.clipped = true;
        item.clip = viewport;
        list.items.push_back(std::move(item));
    }
}

// The engine is held by reference and used again in the destructor, so it must outlive this
// object.
RenderSystem::RenderSystem(Engine& engine) : engine_(engine) { engine_.AddSystem(this); }
RenderSystem::~RenderSystem() { engine_.RemoveSystem(this); }

const DrawList& RenderSystem::drawList() const {
    // stale_ starts out false, so a read before the first AfterLateUpdate returns an empty list
    // without building.
    if (stale_) Build();
    return list_;
}

void RenderSystem::Build() const {
    stale_ = false;
    list_.Clear();
    list_.screenWidth = Screen::width();
    list_.screenHeight = Screen::height();
    bool first = true;
    for (Camera* camera : Camera::allDrawing()) {
        Rect viewport = camera->pixelRect();
        if (camera->clearFlags == CameraClearFlags::SolidColor) {
            // The first camera over the whole screen clears it as the list's colour; any other
            // clears only its viewport, over what the cameras before it drew.
            if (first && viewport == Rect{0, 0, static_cast<float>(list_.screenWidth), static_cast<float>(list_.screenHeight)}) {
                list_.clearColor = camera->backgroundColor;
            } else {
                DrawItem clear;
                clear.kind = DrawKind::Clear;
                clear.corners = {Vector2{viewport.xMin(), viewport.yMin()}, Vector2{viewport.xMax(), viewport.yMin()},
                                 Vector2{viewport.xMax(), viewport.yMax()}, Vector2{viewport.xMin(), viewport.yMax()}};
                clear.color = camera->backgroundColor;
                clear.clipped = true;
                clear.clip = viewport;
                clear.sourceId = camera->GetInstanceID();
                list_.items.push_back(std::move(clear));
            }
        }
        // Cleared even if the first camera filled nothing, because its sprites may already be in
        // the list and a later camera's fill has to be an item painted over them.
        first = false;
        AppendSpriteDraws(engine_.world(), *camera, list_);
    }
    for (IDrawSource* source : sources_) source->AppendDraws(list_);
}

}  // namespace engine
