// The shop list's grid: the shown cells fill rows from the top, centred, hidden ones leave no
// gap, and the list is as tall as its rows.
#include <gtest/gtest.h>

#include <vector>

#include "../../platform/core/TestSupport.h"
#include "meta/shop/ShopGridLayout.h"
#include "platform/ui/RectTransform.h"

namespace {

// Lays out five cells, one of them hidden, in a list 1020 wide and checks every position against
// the centre of the list's top edge. Hiding one more cell and arranging again shows that the
// height follows the rows in use.
TEST(ShopGridLayout, ShownCellsFillCentredRowsAndTheListFollows) {
    enginetest::EngineFixture f;
    auto& list = f.Make("Content");
    auto& listRect = engine::EnsureRectTransform(list);
    listRect.SetSizeDelta({1020, 0});
    std::vector<engine::RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        auto& cell = f.Make("Cell" + std::to_string(i), &list);
        cells.push_back(&engine::EnsureRectTransform(cell));
    }
    cells[1]->gameObject().SetActive(false);
    // An odd position no slot would give, so the later check proves that Arrange leaves a hidden
    // cell alone.
    cells[1]->SetAnchoredPosition({7, 7});
    auto& grid = list.AddComponent<ShopGridLayout>();
    grid.cellSize = {300, 340};
    grid.spacing = {30, 30};
    grid.columns = 3;
    grid.Arrange();
    auto at = [&](int i) { return cells[static_cast<std::size_t>(i)]->anchoredPosition(); };
    EXPECT_EQ(at(0), (engine::Vector2{-330, -170}));
    EXPECT_EQ(at(2), (engine::Vector2{0, -170}));
    EXPECT_EQ(at(3), (engine::Vector2{330, -170}));
    EXPECT_EQ(at(4), (engine::Vector2{-330, -540}));
    EXPECT_EQ(at(1), (engine::Vector2{7, 7}));
    EXPECT_EQ(cells[4]->sizeDelta(), (engine::Vector2{300, 340}));
    // Each row counts its spacing too: 2 * (340 + 30) = 740. The width stays as it was set.
    EXPECT_EQ(listRect.sizeDelta(), (engine::Vector2{1020, 740}));
    cells[4]->gameObject().SetActive(false);
    grid.Arrange();
    EXPECT_EQ(listRect.sizeDelta().y, 370);
}

}  // namespace
