/*
 * Counts only active children that have a RectTransform and derives each place from that count.
 */
#include "meta/shop/ShopGridLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void ShopGridLayout::Arrange() {
    // At least 1, as it is a divisor below.
    const int perRow = std::max(1, columns);
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    int shown = 0;
    for (auto& child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        auto* rect = dynamic_cast<engine::RectTransform*>(&child->transform());
        if (!rect) continue;
        const int column = shown % perRow, row = shown / perRow;
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(cellSize);
        // With the default sizes the steps are 330 and 370. The fifth shown cell has index 4, so
        // column 1, row 1: x = (1 - 1) * 330 = 0 and y = -(370 + 170) = -540, below the top
        // anchor.
        rect->SetAnchoredPosition({(column - (perRow - 1) / 2.0f) * stepX, -(row * stepY + cellSize.y / 2)});
        ++shown;
    }
    if (auto* own = dynamic_cast<engine::RectTransform*>(&transform())) {
        // Rounds up: 4 cells give (4 + 2) / 3 = 2 rows.
        const int rows = (shown + perRow - 1) / perRow;
        own->SetSizeDelta({own->sizeDelta().x, rows * stepY});
    }
}
