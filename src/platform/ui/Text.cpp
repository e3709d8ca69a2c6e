/*
 * Adds one text item to the draw list for a label that has text, with its size in screen pixels.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Text::AppendDraw(DrawList& list, float alpha) {
    if (text.empty()) return;
    DrawItem item;
    item.kind = DrawKind::Text;
    item.color = DrawnColor(alpha);
    item.text = text;
    item.font = font;
    // A mirrored label has a negative scale, but its size must stay positive: 40 at -0.5 gives 20.
    item.fontSize = fontSize * std::fabs(transform().lossyScale().y);
    item.alignment = alignment;
    item.sourceId = GetInstanceID();
    FillCorners(item);
    list.items.push_back(std::move(item));
}

}  // namespace engine
