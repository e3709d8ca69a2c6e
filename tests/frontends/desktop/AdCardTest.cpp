// The simulated network's ad as the window draws it over the running game: a card with the
// advertiser's picture, a headline, the "Ad" badge, the time left and a close button, and the
// placement name only where the build settings ask for debug text.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameWindowFixture.h"

namespace {

using crossroads::desktop::PlatformScreen;
using namespace crossroads::desktop::test;

struct AdCardCase {
    const char* name;
    std::vector<std::string> overrides;
    bool placementShown;
};

void PrintTo(const AdCardCase& c, std::ostream* out) { *out << c.name; }

const AdCardCase kCases[] = {
    {"ShippedSettings", {}, false},
    {"DebugOverlayOff", {"debugOverlay=off"}, false},
    {"DebugOverlayOn", {"debugOverlay=on"}, true},
};

class AdCardTest : public GameWindowFixture<testing::TestWithParam<AdCardCase>> {
protected:
    void SetUp() override {
        engine::SettingsOptions settings;
        settings.overrides = GetParam().overrides;
        OpenWindowWithGame(settings);
    }
    // The card of an interstitial for the placement "level_end", as drawn.
    std::vector<engine::DrawItem> ShowCard() {
        sdk::SimulatedAdNetwork& ads = host->sdk().ads();
        for (int i = 0; i < 600 && !ads.IsInitialized(); ++i) Frames(1);
        ads.LoadInterstitial("interstitial");
        for (int i = 0; i < 600 && !ads.IsInterstitialReady("interstitial"); ++i) Frames(1);
        EXPECT_TRUE(ads.IsInterstitialReady("interstitial"));
        ads.ShowInterstitial("interstitial", "level_end");
        Frames(1);
        EXPECT_EQ(window->screens().Top(), PlatformScreen::Ad);
        return window->screens().Build(window->letterbox().screenWidth(), window->letterbox().screenHeight());
    }
};

bool HasText(const std::vector<engine::DrawItem>& items, std::string_view part) {
    return std::any_of(items.begin(), items.end(), [&](const engine::DrawItem& i) {
        return i.kind == engine::DrawKind::Text && i.text.find(part) != std::string::npos;
    });
}

TEST_P(AdCardTest, IsACardWithThePlacementOnlyInDebug) {
    auto items = ShowCard();
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const engine::DrawItem& i) {
        return i.kind == engine::DrawKind::Text && i.text == "Ad";
    })) << "no badge";
    EXPECT_TRUE(HasText(items, "Fizzberry")) << "no headline";
    EXPECT_TRUE(HasText(items, "Ad ends in 5 s")) << "no countdown";
    EXPECT_TRUE(window->screens().ButtonCentre("ad.close")) << "no close button";
    bool picture = std::any_of(items.begin(), items.end(), [](const engine::DrawItem& i) {
        return i.kind == engine::DrawKind::Image && i.sprite && !i.sprite->file().empty();
    });
    EXPECT_TRUE(picture) << "the advert's picture is not on the card";
    EXPECT_EQ(HasText(items, "level_end"), GetParam().placementShown);
    EXPECT_EQ(HasText(items, "placement"), GetParam().placementShown);
}

INSTANTIATE_TEST_SUITE_P(Settings, AdCardTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
