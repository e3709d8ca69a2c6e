/*
 * Collects the graphics of one UI walk that are not fully transparent, sorts them by canvas order,
 * and has each append its own draw items.
 */
#include "platform/ui/UiDrawSource.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiWalk.h"

namespace engine {

void UiDrawSource::AppendDraws(DrawList& list) {
    if (!World::HasCurrent()) return;
    std::vector<GraphicVisit> visits;
    WalkUi(World::Current(), [&](const GraphicVisit& v) {
        if (v.alpha > 0) visits.push_back(v);
    });
    // Must be stable: graphics of equal order keep the walk's order, parents beneath their
    // children.
    std::stable_sort(visits.begin(), visits.end(),
                     [](const GraphicVisit& a, const GraphicVisit& b) { return a.sortingOrder < b.sortingOrder; });
    for (const GraphicVisit& v : visits) {
        // Marks where this graphic's items begin, so the clip below touches no others.
        std::size_t first = list.items.size();
        v.graphic->AppendDraw(list, v.alpha);
        if (!v.clipped) continue;
        for (std::size_t i = first; i < list.items.size(); ++i) {
            list.items[i].clipped = true;
            list.items[i].clip = v.clip;
        }
    }
}

}  // namespace engine
