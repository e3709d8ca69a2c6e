// The part of the canvas to draw again is where this frame's items differ from the last frame's:
// an item's old and new place, and the whole canvas when there is no last picture to build on.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <tuple>

#include "DirtyRegion.h"

namespace {

using crossroads::desktop::DirtyRegion;
using crossroads::desktop::Letterbox;
using engine::DrawItem;
using engine::DrawList;
using engine::Vector2;

// A 90 × 160 window: the whole of it is the canvas, screen y up, window y down.
const Letterbox kBox = Letterbox::Fit(90, 160);
const Letterbox kWideBox = Letterbox::Fit(200, 160);  // the canvas from x 55

DrawItem Square(float x, float y, float side) {
    DrawItem item;
    item.kind = engine::DrawKind::Image;
    item.corners = {Vector2{x, y}, Vector2{x + side, y}, Vector2{x + side, y + side}, Vector2{x, y + side}};
    return item;
}

DrawList TwoSquares() {
    DrawList list;
    list.items = {Square(10, 10, 20), Square(50, 100, 10)};
    return list;
}

using Rect = std::tuple<int, int, int, int>;  // x, y, w, h in window pixels
constexpr Rect kWhole{0, 0, 90, 160};

struct RegionCase {
    const char* name;
    std::function<void(DrawList&)> change;  // of the second frame's list
    std::optional<Rect> want;
    const Letterbox* secondBox = &kBox;
    std::function<void(DrawList&)> before = [](DrawList&) {};  // of both frames' lists
};

void PrintTo(const RegionCase& c, std::ostream* out) { *out << c.name; }

class DirtyRegionCases : public testing::TestWithParam<RegionCase> {};

TEST_P(DirtyRegionCases, IsWhereTheItemsChanged) {
    const RegionCase& c = GetParam();
    DirtyRegion region;
    DrawList first = TwoSquares();
    c.before(first);
    auto whole = region.Update(first, kBox);
    ASSERT_TRUE(whole);
    EXPECT_EQ((Rect{whole->x, whole->y, whole->w, whole->h}), kWhole) << "nothing to build on: all of it";
    DrawList second = first;
    c.change(second);
    auto got = region.Update(second, *c.secondBox);
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (got) {
        EXPECT_EQ((Rect{got->x, got->y, got->w, got->h}), *c.want);
    }
}

// The small square covers screen 50..60 across and 100..110 up: window rows 50..60; a pixel of
// margin on each side.
INSTANTIATE_TEST_SUITE_P(
    Changes, DirtyRegionCases,
    testing::Values(
        RegionCase{"nothingChanged", [](DrawList&) {}, std::nullopt},
        RegionCase{"recoloured", [](DrawList& l) { l.items[1].color.g = 0.5f; }, Rect{49, 49, 12, 12}},
        RegionCase{"movedCoversBothPlaces",
                   [](DrawList& l) { l.items[1] = Square(70, 100, 10); }, Rect{49, 49, 32, 12}},
        RegionCase{"added", [](DrawList& l) { l.items.push_back(Square(0, 0, 5)); }, Rect{0, 154, 6, 6}},
        RegionCase{"removed", [](DrawList& l) { l.items.pop_back(); }, Rect{49, 49, 12, 12}},
        RegionCase{"textChanged", [](DrawList& l) { l.items[1].text = "9"; }, Rect{49, 49, 12, 12}},
        // Clipped at screen x 55, the small square shows only up to there.
        RegionCase{"clipNarrowsTheChange", [](DrawList& l) { l.items[1].color.g = 0.5f; }, Rect{49, 49, 7, 12}, &kBox,
                   [](DrawList& l) {
                       l.items[1].clipped = true;
                       l.items[1].clip = engine::Rect{0, 0, 55, 160};
                   }},
        RegionCase{"changeFarOffTheCanvasIsNone",
                   [](DrawList& l) { l.items.push_back(Square(5000, 5000, 10)); }, std::nullopt},
        RegionCase{"clearColourIsAllOfIt", [](DrawList& l) { l.clearColor = engine::Color{0, 0, 1, 1}; }, kWhole},
        RegionCase{"otherCanvasIsAllOfIt", [](DrawList&) {}, Rect{55, 0, 90, 160}, &kWideBox}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DirtyRegion, AfterAResetAllOfItIsDrawnAgain) {
    DirtyRegion region;
    DrawList list = TwoSquares();
    region.Update(list, kBox);
    ASSERT_FALSE(region.Update(list, kBox));
    region.Reset();
    auto again = region.Update(list, kBox);
    ASSERT_TRUE(again);
    EXPECT_EQ((Rect{again->x, again->y, again->w, again->h}), kWhole);
}

}  // namespace
