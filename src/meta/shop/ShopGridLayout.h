// Places the shown cells of the shop's list in rows from the top of the list, centred, so that
// hiding a category's cells closes the gaps; the list's height follows its rows.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class ShopGridLayout : public engine::Behaviour {
public:
    engine::Vector2 cellSize{300, 340};
    engine::Vector2 spacing{30, 30};
    int columns = 3;

    void Arrange();
    void LateUpdate() override { Arrange(); }
    void Start() override { Arrange(); }

    static void Describe(engine::Fields<ShopGridLayout>& f) {
        f("cellSize", &ShopGridLayout::cellSize);
        f("spacing", &ShopGridLayout::spacing);
        f("columns", &ShopGridLayout::columns);
    }
};
