// Lays its children out as a grid of equal cells, row by row from the top-left one, the block of
// them placed in the rectangle by its alignment.
#pragma once

#include "platform/core/EnumRange.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Fields.h"
#include "platform/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    // Flexible: as many columns as the width holds; otherwise constraintCount columns or rows.
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    // Where the block of cells sits inside the padded rectangle when it does not fill it.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    static void Describe(Fields<GridLayoutGroup>& f) {
        f("padding", &GridLayoutGroup::padding);
        f("cellSize", &GridLayoutGroup::cellSize);
        f("spacing", &GridLayoutGroup::spacing);
        f("constraint", &GridLayoutGroup::constraint);
        f("constraintCount", &GridLayoutGroup::constraintCount);
        f("childAlignment", &GridLayoutGroup::childAlignment);
    }

    void Arrange() override;
    Vector2 PreferredSize() const override;
    // Columns for `cells` children.
    int Columns(int cells) const;
};

constexpr EnumRange EnumRangeOf(GridLayoutGroup::Constraint) { return {0, 2}; }

}  // namespace engine
