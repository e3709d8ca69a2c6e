// The canvas keeps its 9:16 shape in any window, and window pixels map onto the screen the game
// sees (origin bottom-left) and back.
#include <gtest/gtest.h>

#include "Letterbox.h"

namespace {

using crossroads::desktop::Letterbox;
using crossroads::desktop::PixelRect;

// One window size and the canvas rectangle expected inside it. The viewport is x, y, width and
// height, with x and y being the width of the left bar and the height of the top one.
struct FitCase {
    const char* name;
    int outputWidth, outputHeight;
    PixelRect viewport;
};

class LetterboxFit : public testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, CentresTheLargestCanvasOfItsShape) {
    const FitCase& c = GetParam();
    Letterbox box = Letterbox::Fit(c.outputWidth, c.outputHeight);
    EXPECT_EQ(box.viewport(), c.viewport);
}

// Halves decide the exact numbers. At 1920x1080 the width is 1080 * 9 / 16 = 607.5, kept as 608,
// and the left bar is (1920 - 608) / 2 = 656. The very wide case needs 562.5, kept as 563, and its
// bar of 999999718.5 drops to 999999718; 2000000000 times 16 would not fit a 32-bit int. A 0x0
// window still yields a 1x1 canvas, never an empty one.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFit,
                         testing::Values(FitCase{"exact", 540, 960, {0, 0, 540, 960}},
                                         FitCase{"highDensity", 1080, 1920, {0, 0, 1080, 1920}},
                                         FitCase{"wideBarsLeftAndRight", 1920, 1080, {656, 0, 608, 1080}},
                                         FitCase{"tallBarsAboveAndBelow", 540, 1200, {0, 120, 540, 960}},
                                         FitCase{"minimisedToNothing", 0, 0, {0, 0, 1, 1}},
                                         FitCase{"veryWideDoesNotOverflow", 2000000000, 1000, {999999718, 0, 563, 1000}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Letterbox, WindowPixelsBecomeScreenPixelsFromTheBottomLeft) {
    Letterbox box = Letterbox::Fit(1920, 1080);  // canvas 608 wide from x 656
    engine::Vector2 topLeft = box.ToScreen(656, 0);
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 1080);
    engine::Vector2 bottomRight = box.ToScreen(656 + 608, 1080);
    EXPECT_FLOAT_EQ(bottomRight.x, 608);
    EXPECT_FLOAT_EQ(bottomRight.y, 0);
    // Fractions must survive the round trip: (700.5, 333.25) is (44.5, 746.75) on the screen, so
    // rounding to whole pixels in either direction would fail here.
    engine::Vector2 back = box.ToWindow(box.ToScreen(700.5f, 333.25f));
    EXPECT_FLOAT_EQ(back.x, 700.5f);
    EXPECT_FLOAT_EQ(back.y, 333.25f);
}

TEST(Letterbox, BarsAreOutsideTheCanvas) {
    Letterbox box = Letterbox::Fit(1920, 1080);
    // The left edge belongs to the canvas and the right edge does not: 656 is inside, 656 + 608 =
    // 1264 is already bar.
    EXPECT_FALSE(box.Contains(655.9f, 500));
    EXPECT_TRUE(box.Contains(656, 500));
    EXPECT_TRUE(box.Contains(1263.9f, 1079.9f));
    EXPECT_FALSE(box.Contains(1264, 500));
}

}  // namespace
