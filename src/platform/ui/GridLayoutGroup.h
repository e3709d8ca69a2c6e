// Lays its children out as a grid of equal cells from the top-left corner, row by row.
#pragma once

#include "platform/core/EnumRange.h"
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

    static void Describe(Fields<GridLayoutGroup>& f) {
        f("padding", &GridLayoutGroup::padding);
        f("cellSize", &GridLayoutGroup::cellSize);
        f("spacing", &GridLayoutGroup::spacing);
        f("constraint", &GridLayoutGroup::constraint);
        f("constraintCount", &GridLayoutGroup::constraintCount);
    }

    void Arrange() override;
    Vector2 PreferredSize() const override;
    // Columns for `cells` children.
    int Columns(int cells) const;
};

constexpr EnumRange EnumRangeOf(GridLayoutGroup::Constraint) { return {0, 2}; }

}  // namespace engine
