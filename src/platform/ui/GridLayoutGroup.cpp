/*
 * Works out a column count, then gives each child its anchors, size and position from its index
 * alone. Arrange and PreferredSize both get their columns from Columns, so the block being aligned
 * matches the cells being placed. Children are counted afresh on each call, and nothing is cached.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::Columns(int cells) const {
    int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount: return count;
        // Rounds up: 7 cells in 3 rows need (7 + 2) / 3 = 3 columns. No cells would give 0, which
        // is raised to 1 because callers divide by the result.
        case Constraint::FixedRowCount: return std::max(1, (cells + count - 1) / count);
        case Constraint::Flexible: break;
    }
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    float width = rt ? rt->size().x - static_cast<float>(padding.horizontal()) : 0;
    float step = cellSize.x + spacing.x;
    // Spacing comes between cells only: n cells take n * step - spacing.
    int fit = step > 0 ? static_cast<int>(std::floor((width + spacing.x) / step + 1e-4f)) : 1;
    // Width 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps a
    // quotient rounded just below 3 from losing a column.
    return std::max(1, fit);
}

void GridLayoutGroup::Arrange() {
    auto children = LaidOutChildren();
    int count = static_cast<int>(children.size());
    int columns = Columns(count);
    // The block's spare room in the padded rectangle, shared out as the alignment says.
    Vector2 block = PreferredSize();
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    Vector2 room = rt ? rt->size() - block : Vector2{};
    // The alignment value is read as a 3 by 3 table: 5 gives across 2 and down 1, so all the spare
    // width and half the spare height go before the block.
    int across = static_cast<int>(childAlignment) % 3, down = static_cast<int>(childAlignment) / 3;
    float left = static_cast<float>(padding.left) + std::max(0.0f, room.x) * static_cast<float>(across) * 0.5f;
    float top = static_cast<float>(padding.top) + std::max(0.0f, room.y) * static_cast<float>(down) * 0.5f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& cell = *children[i];
        int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        Vector2 pivot = cell.pivot();
        // Cells hang from the top-left corner, whatever anchors they were made with.
        Vector2 at{left + static_cast<float>(column) * (cellSize.x + spacing.x) + pivot.x * cellSize.x,
                   -(top + static_cast<float>(row) * (cellSize.y + spacing.y) + (1 - pivot.y) * cellSize.y)};
        // Each value is compared first because a setter marks the rectangle dirty and, on a live
        // object, lays it out at once.
        if (cell.anchorMin() != Vector2{0, 1} || cell.anchorMax() != Vector2{0, 1}) cell.SetAnchors({0, 1}, {0, 1});
        if (cell.sizeDelta() != cellSize) cell.SetSizeDelta(cellSize);
        if (cell.anchoredPosition() != at) cell.SetAnchoredPosition(at);
    }
}

Vector2 GridLayoutGroup::PreferredSize() const {
    int cells = static_cast<int>(LaidOutChildren().size());
    // Three children in a width that holds ten columns ask for three only. With no children, one
    // column's width remains but the height is just padding.
    int columns = std::min(Columns(cells), std::max(cells, 1));
    int rows = cells == 0 ? 0 : (cells + columns - 1) / columns;
    auto span = [](int n, float cell, float gap) { return n == 0 ? 0.0f : static_cast<float>(n) * cell + static_cast<float>(n - 1) * gap; };
    return {static_cast<float>(padding.horizontal()) + span(columns, cellSize.x, spacing.x),
            static_cast<float>(padding.vertical()) + span(rows, cellSize.y, spacing.y)};
}

}  // namespace engine
