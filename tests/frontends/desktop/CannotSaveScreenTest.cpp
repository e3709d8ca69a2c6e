// The "cannot save" screen: it names the folder and the reason, covers every other screen, takes
// the presses meant for the game, and closes from its button or the back button.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlatformScreens.h"

namespace {

using crossroads::desktop::PlatformScreen;
using crossroads::desktop::PlatformScreens;

constexpr int kW = 540, kH = 960;

// Matches a text item's whole string, so a folder or reason that was shortened or joined to other
// words would not count.
bool Shows(const std::vector<engine::DrawItem>& items, const std::string& text) {
    return std::any_of(items.begin(), items.end(),
                       [&](const engine::DrawItem& i) { return i.kind == engine::DrawKind::Text && i.text == text; });
}

TEST(CannotSaveScreen, NamesTheFolderAndTheReasonAboveEveryOtherScreen) {
    PlatformScreens screens;
    // Two other screens are opened first, so the top place has to be won over screens already
    // waiting.
    screens.AskToQuit();
    screens.ShowDataInUse("in use");
    screens.ShowCannotSave("/home/p/.local/share/crossroads", "the disk is full");
    EXPECT_EQ(screens.Top(), PlatformScreen::CannotSave);
    auto items = screens.Build(kW, kH);
    EXPECT_TRUE(Shows(items, "The game cannot save"));
    EXPECT_TRUE(Shows(items, "/home/p/.local/share/crossroads"));
    EXPECT_TRUE(Shows(items, "the disk is full"));
    EXPECT_FALSE(screens.ButtonCentre("quit.yes")) << "a covered screen's button cannot be hit";
}

TEST(CannotSaveScreen, ItsButtonClosesItAndPressesElsewhereStayWithIt) {
    PlatformScreens screens;
    screens.ShowCannotSave("/data", "read-only");
    screens.Build(kW, kH);
    auto close = screens.ButtonCentre("save.ok");
    ASSERT_TRUE(close);
    // The corner point lies off the button. True means the screen took the press, so it does not
    // reach the game, yet the screen stays open.
    EXPECT_TRUE(screens.Press({1, 1}));
    EXPECT_TRUE(screens.Release({1, 1}));
    EXPECT_FALSE(screens.cannotSaveDismissed());
    // Press and release both land on the button's centre, and only after the pair is the dismissal
    // checked.
    EXPECT_TRUE(screens.Press(*close));
    EXPECT_TRUE(screens.Release(*close));
    EXPECT_TRUE(screens.cannotSaveDismissed());
    EXPECT_EQ(screens.Top(), PlatformScreen::None);
}

TEST(CannotSaveScreen, TheBackButtonClosesIt) {
    PlatformScreens screens;
    screens.ShowCannotSave("/data", "busy");
    EXPECT_TRUE(screens.Back());
    EXPECT_TRUE(screens.cannotSaveDismissed());
    // With the screen gone nothing is left to close, so the second back press is reported as not
    // taken.
    EXPECT_FALSE(screens.Back());
}

}  // namespace
