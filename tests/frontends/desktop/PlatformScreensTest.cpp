// The platform's screens against the real simulated ad network and store-review prompt: the ad
// card counts down and its close button ends the ad without a reward, the review prompt and the
// quit question close from their buttons and from the back button, and a press only acts when
// it is released over the button it began on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PlatformScreens.h"
#include "platform/sdk/DesktopStoreReview.h"
#include "platform/sdk/EventJournal.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace {

using crossroads::desktop::PlatformScreen;
using crossroads::desktop::PlatformScreens;

constexpr int kW = 540, kH = 960;

// Keeps the text items in draw order and drops every other kind, so tests can check wording
// without depending on the layout.
std::vector<std::string> Texts(const std::vector<engine::DrawItem>& items) {
    std::vector<std::string> texts;
    for (auto& i : items)
        if (i.kind == engine::DrawKind::Text) texts.push_back(i.text);
    return texts;
}

// Matches a whole text item, not a part of one: "Reward in 10 s" is not found inside a longer
// line.
bool Shows(const std::vector<engine::DrawItem>& items, const std::string& text) {
    auto t = Texts(items);
    return std::find(t.begin(), t.end(), text) != t.end();
}

class PlatformScreensTest : public testing::Test {
public:
    // The order matters: the key is set before Initialize, and each Advance gives the simulated
    // network time to finish what was asked before it, first the initialization and then the two
    // loads. The assertion on readiness stops a test whose ad could not be shown anyway.
    void SetUp() override {
        ads.SetSdkKey("key");
        ads.Initialize();
        ads.Advance(1);
        ads.LoadRewarded("rewarded");
        ads.LoadInterstitial("interstitial");
        ads.Advance(2);
        ASSERT_TRUE(ads.IsRewardedReady("rewarded"));
        rewards = ads.rewarded.rewardReceived.Subscribe([this](std::string, std::string, double) { ++rewarded; });
        hides = ads.rewarded.hidden.Subscribe([this](std::string) { ++hidden; });
        review.SetFrontEndDraws(true);
        screens.Attach(&ads, &review);
    }
    // Press and release on a laid-out button.
    void Click(const std::string& id) {
        // Build lays out the buttons of the screen on top, so it runs before the centre is looked
        // up. A missing button ends only this helper, not the calling test, though the test is
        // still marked as failed.
        screens.Build(kW, kH);
        auto at = screens.ButtonCentre(id);
        ASSERT_TRUE(at) << id << " is not on screen";
        EXPECT_TRUE(screens.Press(*at));
        EXPECT_TRUE(screens.Release(*at));
    }

    sdk::SimulatedAdNetwork ads;
    // Must stay above the review prompt, which is constructed with it: members are built in
    // declaration order and destroyed in reverse.
    sdk::EventJournal journal{""};
    sdk::DesktopStoreReview review{journal, "", sdk::StoreReviewAnswer::Rate};
    // Declared after the ad network and the review prompt, whose addresses Attach hands over, so
    // the screens are destroyed before either of them.
    PlatformScreens screens;
    // The first two count events of the rewarded ad only. The third is raised by the callback
    // passed to RequestReview in the button cases.
    int rewarded = 0, hidden = 0, reviewClosed = 0;
    // Last in the class, so the subscriptions end before the counters their callbacks write to and
    // the network they listen to are gone.
    engine::Subscription rewards, hides;
};

// A false return tells the caller that the screens did not take the input. With nothing up, press,
// release and back must all give it.
TEST_F(PlatformScreensTest, NothingUpTakesNoInput) {
    EXPECT_EQ(screens.Top(), PlatformScreen::None);
    EXPECT_TRUE(screens.Build(kW, kH).empty());
    EXPECT_FALSE(screens.Press({10, 10}));
    EXPECT_FALSE(screens.Release({10, 10}));
    EXPECT_FALSE(screens.Back());
}

TEST_F(PlatformScreensTest, RewardedCardCountsDownAndGrantsAtItsEnd) {
    ads.ShowRewarded("rewarded", "revive");
    // A zero step runs the network once without using up any of the countdown, so the full 10 s
    // are still on the card.
    ads.Advance(0);
    ASSERT_EQ(screens.Top(), PlatformScreen::Ad);
    EXPECT_TRUE(Shows(screens.Build(kW, kH), "Reward in 10 s"));
    ads.Advance(3.5f);
    // 10 - 3.5 leaves 6.5 s, which the card shows as 7.
    EXPECT_TRUE(Shows(screens.Build(kW, kH), "Reward in 7 s"));
    EXPECT_FALSE(Shows(screens.Build(kW, kH), "placement: revive")) << "debug text on a player's card";
    screens.SetDebugText(true);
    EXPECT_TRUE(Shows(screens.Build(kW, kH), "placement: revive"));
    // 3.5 + 7 = 10.5 s passes the end of the countdown. The card goes away with no click, and the
    // reward arrives exactly once.
    ads.Advance(7);
    EXPECT_EQ(screens.Top(), PlatformScreen::None);
    EXPECT_EQ(rewarded, 1);
}

TEST_F(PlatformScreensTest, ClosingTheRewardedCardEarlyGrantsNothing) {
    ads.ShowRewarded("rewarded", "revive");
    ads.Advance(2);
    Click("ad.close");
    ads.Advance(0);
    EXPECT_EQ(screens.Top(), PlatformScreen::None);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(rewarded, 0);
    // 2 + 20 = 22 s is well past the 10 s countdown, so a timer left running by the closed ad
    // would have granted by now.
    ads.Advance(20);
    EXPECT_EQ(rewarded, 0) << "the countdown of a closed ad never grants later";
}

TEST_F(PlatformScreensTest, InterstitialCardShowsItsCountdownAndCloses) {
    // The fixture's hidden counter listens to the rewarded ad, so the interstitial needs its own.
    // It is declared before the subscription that writes to it and so outlives it.
    int interstitialHidden = 0;
    auto s = ads.interstitial.hidden.Subscribe([&](std::string) { ++interstitialHidden; });
    ads.ShowInterstitial("interstitial", "level_end");
    ads.Advance(0.2f);
    EXPECT_TRUE(Shows(screens.Build(kW, kH), "Ad ends in 5 s"));
    EXPECT_TRUE(screens.Back()) << "the back button closes the ad";
    ads.Advance(0);
    EXPECT_EQ(interstitialHidden, 1);
}

TEST_F(PlatformScreensTest, PressThatLeavesTheButtonDoesNotAct) {
    ads.ShowRewarded("rewarded", "revive");
    ads.Advance(0);
    screens.Build(kW, kH);
    auto at = screens.ButtonCentre("ad.close");
    ASSERT_TRUE(at);
    EXPECT_TRUE(screens.Press(*at));
    // The middle of the screen, (270, 480), is off the button. The release is still taken, but the
    // ad has to stay up.
    EXPECT_TRUE(screens.Release({kW / 2.0f, kH / 2.0f})) << "the card takes the release too";
    ads.Advance(0);
    EXPECT_EQ(screens.Top(), PlatformScreen::Ad);
    // A press elsewhere that ends on the button does not act either.
    EXPECT_TRUE(screens.Press({kW / 2.0f, kH / 2.0f}));
    EXPECT_TRUE(screens.Release(*at));
    ads.Advance(0);
    EXPECT_EQ(screens.Top(), PlatformScreen::Ad);
}

// One way to close one screen: open brings the screen up, button names what is clicked, and after
// checks what closing it has left behind. Both functions receive the running test, because the
// table is built before any fixture exists.
struct ButtonCase {
    const char* name;
    std::function<void(PlatformScreensTest&)> open;
    PlatformScreen screen;
    const char* button;  // nullptr: the back button
    std::function<bool(PlatformScreensTest&)> after;
};

// Adds the parameter to the existing fixture, so these cases share its set-up while the plain
// tests above stay unparameterized.
class PlatformScreenButtonTest : public PlatformScreensTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(PlatformScreenButtonTest, ClosesItsScreen) {
    const ButtonCase& c = GetParam();
    c.open(*this);
    ASSERT_EQ(screens.Top(), c.screen);
    if (c.button)
        Click(c.button);
    else
        EXPECT_TRUE(screens.Back());
    EXPECT_NE(screens.Top(), c.screen);
    EXPECT_TRUE(c.after(*this));
}

// The openers are shared by several rows and live outside the class, which is why the fixture's
// members are public.
auto Review = [](PlatformScreensTest& t) { t.review.RequestReview([&t] { ++t.reviewClosed; }); };
auto Quit = [](PlatformScreensTest& t) { t.screens.AskToQuit(); };
auto DataInUse = [](PlatformScreensTest& t) { t.screens.ShowDataInUse("in use by another game"); };

// Rate, later and back must each close the review prompt and call its callback exactly once. Of
// the quit rows only "quit.yes" may set quitConfirmed; back counts as a no.
INSTANTIATE_TEST_SUITE_P(
    Screens, PlatformScreenButtonTest,
    testing::Values(
        ButtonCase{"reviewRate", Review, PlatformScreen::Review, "review.rate",
                   [](PlatformScreensTest& t) { return !t.review.promptOpen() && t.reviewClosed == 1; }},
        ButtonCase{"reviewLater", Review, PlatformScreen::Review, "review.later",
                   [](PlatformScreensTest& t) { return !t.review.promptOpen() && t.reviewClosed == 1; }},
        ButtonCase{"reviewBack", Review, PlatformScreen::Review, nullptr,
                   [](PlatformScreensTest& t) { return !t.review.promptOpen() && t.reviewClosed == 1; }},
        ButtonCase{"quitYes", Quit, PlatformScreen::Quit, "quit.yes",
                   [](PlatformScreensTest& t) { return t.screens.quitConfirmed(); }},
        ButtonCase{"quitNo", Quit, PlatformScreen::Quit, "quit.no",
                   [](PlatformScreensTest& t) { return !t.screens.quitConfirmed(); }},
        ButtonCase{"quitBackStays", Quit, PlatformScreen::Quit, nullptr,
                   [](PlatformScreensTest& t) { return !t.screens.quitConfirmed(); }},
        ButtonCase{"dataInUseClose", DataInUse, PlatformScreen::DataInUse, "data.ok",
                   [](PlatformScreensTest& t) { return t.screens.dataInUseDismissed(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The question is drawn instead of the ad's card, not along with it: after Build only its own
// buttons can be found. Answering no uncovers the same ad, still running.
TEST_F(PlatformScreensTest, QuitQuestionCoversAnAdAndTheAdGoesOnBehindIt) {
    ads.ShowRewarded("rewarded", "revive");
    ads.Advance(0);
    screens.AskToQuit();
    EXPECT_EQ(screens.Top(), PlatformScreen::Quit);
    EXPECT_TRUE(Shows(screens.Build(kW, kH), "Quit the game?"));
    EXPECT_FALSE(screens.ButtonCentre("ad.close")) << "the covered card's button cannot be hit";
    Click("quit.no");
    EXPECT_EQ(screens.Top(), PlatformScreen::Ad);
}

TEST_F(PlatformScreensTest, DataInUseShowsTheReason) {
    // The reason must come through word for word as a single text item, since Shows compares whole
    // strings; the heading is a separate item.
    screens.ShowDataInUse("the player data in /x is in use by another running game; close it first");
    auto items = screens.Build(kW, kH);
    EXPECT_TRUE(Shows(items, "Crossroads is already running"));
    EXPECT_TRUE(Shows(items, "the player data in /x is in use by another running game; close it first"));
}

}  // namespace
