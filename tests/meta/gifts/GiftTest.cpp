// The gift box on the win screen through the real win flow: which wins show it and how full, when
// the gift window opens, and what taking or letting go of the prize leaves stored and worn.
#include <gtest/gtest.h>

#include "GiftScene.h"
#include "meta/shop/ShopItemFlags.h"

using namespace gifttest;
using sdk::AdKind;
using sdk::AdOutcome;

namespace {

constexpr float kPrizeDelay = 4.5f;

struct BoxCase {
    const char* name;
    int level;  // the level won
    GiftSetup setup;
    bool shown;
    int marksShown, marksLit;
    bool prizeLit;
    std::string prize;  // the icon in the box when it shows
};

class GiftBox : public testing::TestWithParam<BoxCase> {};

// The box after a win, and the gift window exactly when the range's last level was won, once the
// box's pause is over; the range is then stored as offered.
TEST_P(GiftBox, ShowsTheRangeOfTheWin) {
    const BoxCase& c = GetParam();
    GiftScene g(c.level, c.setup);
    const int storedBefore = GiftScene::Stored(GiftController::kLastRangeKey);
    g.Win();
    ASSERT_TRUE(g.s.w.win->activeInHierarchy());
    EXPECT_EQ(g.BoxShown(), c.shown);
    if (c.shown) {
        EXPECT_EQ(g.MarksShown(), c.marksShown);
        EXPECT_EQ(g.MarksLit(), c.marksLit);
        EXPECT_EQ(g.PrizeLit(), c.prizeLit);
        EXPECT_EQ(g.box->prizeSlot->sprite, g.Element(c.prize)->shopIcon);
    }
    g.s.Seconds(kPrizeDelay - 0.5f);
    EXPECT_FALSE(g.WindowShown()) << "not before the box's pause";
    g.s.Seconds(1.0f);
    const bool opens = c.shown && c.prizeLit;
    EXPECT_EQ(g.WindowShown(), opens);
    EXPECT_EQ(g.s.w.visual->activeSelf(), !opens) << "the window takes the win screen's place";
    if (opens) {
        EXPECT_EQ(g.window->giftIconSlot->sprite, g.Element(c.prize)->shopIcon);
        EXPECT_EQ(GiftScene::Stored(GiftController::kLastRangeKey), g.gifts->prizeData->maxLevel);
    } else {
        EXPECT_EQ(GiftScene::Stored(GiftController::kLastRangeKey), storedBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wins, GiftBox,
    testing::Values(BoxCase{"EmptyPrizeList", 1, {.ranges = {}}, false, 0, 0, false, ""},
                    BoxCase{"EveryRangeOffered", 4, {.storedLastRange = 5}, false, 0, 0, false, ""},
                    BoxCase{"FirstWinOfTheRange", 1, {}, true, 2, 1, false, "crown"},
                    BoxCase{"SecondWinOfTheRange", 2, {}, true, 2, 2, false, "crown"},
                    BoxCase{"LastWinOfTheRange", 3, {}, true, 2, 2, true, "crown"},
                    BoxCase{"NextRangeOnceOffered", 4, {.storedLastRange = 3}, true, 1, 1, false, "tiara"},
                    // Replayed from the map below the candidate range: no box for it.
                    BoxCase{"ReplayBelowTheRange", 2, {.storedLastRange = 3, .maxCompleted = 4}, false, 0, 0, false, ""},
                    // The range's levels were all won before it became the candidate: none of it shows.
                    BoxCase{"WinBeyondAnUnwonRange", 5, {.ranges = {{1, 3, "crown"}, {4, 5, "tiara"}}, .maxCompleted = 4},
                            false, 0, 0, false, ""},
                    // Four levels to go and two marks: the row fills and stops at its last mark.
                    BoxCase{"MoreLevelsThanMarks", 4, {.ranges = {{1, 5, "crown"}}, .marks = 2}, true, 2, 2, false, "crown"},
                    // The last level's win starts the content over at level 1; the box is still the
                    // one of the level won.
                    BoxCase{"LastLevelStartsOver", 5, {.storedLastRange = 3}, true, 1, 1, true, "tiara"}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// The gift window of level 3's win: the lose-it button comes 2 s after it opened.
GiftScene& OpenWindow(GiftScene& g) {
    g.Win();
    g.s.Seconds(kPrizeDelay + 0.25f);
    EXPECT_TRUE(g.WindowShown());
    return g;
}

// Let go: the win screen is back, nothing unlocked or worn, and the next range's prize is the one
// the next win shows.
TEST(GiftWindow, LettingThePrizeGoClosesTheRangeForGood) {
    GiftScene g(3);
    OpenWindow(g);
    EXPECT_FALSE(g.LooseItShown());
    g.s.Seconds(1.5f);
    EXPECT_FALSE(g.LooseItShown()) << "the lose-it button waits 2 s";
    g.s.Seconds(0.5f);
    ASSERT_TRUE(g.LooseItShown());
    g.window->looseItButton->onClick.Invoke();
    EXPECT_FALSE(g.WindowShown());
    EXPECT_TRUE(g.s.w.visual->activeSelf());
    EXPECT_TRUE(g.s.w.win->activeInHierarchy());
    EXPECT_EQ(GiftScene::Stored(shopflags::UnlockedKey("crown")), -1);
    EXPECT_EQ(g.Worn(Slot::HAT), "jungleHat");
    EXPECT_EQ(g.s.Count("product", "REWARD: GET PRIZE"), 0);

    g.Next();
    g.Win();
    EXPECT_TRUE(g.BoxShown());
    EXPECT_EQ(g.box->prizeSlot->sprite, g.Element("tiara")->shopIcon);
    EXPECT_FALSE(g.PrizeLit()) << "the last range's lit prize mark is put out";
    EXPECT_EQ(g.MarksLit(), 1);
    g.s.Seconds(kPrizeDelay + 1);
    EXPECT_FALSE(g.WindowShown());
}

struct VideoCase {
    const char* name;
    AdOutcome outcome;
    bool pays;
};

class GiftVideo : public testing::TestWithParam<VideoCase> {};

// Get plays the "get_gift" video; only a watched one unlocks the prize in the shop, dresses the
// hero in it (written to the costume file) and brings the win screen back, once.
TEST_P(GiftVideo, OnlyAWatchedVideoGivesThePrize) {
    const VideoCase& c = GetParam();
    GiftScene g(3);
    OpenWindow(g);
    g.s.Network().ScriptNext(AdKind::Rewarded, c.outcome);
    g.window->getButton->onClick.Invoke();
    g.s.Seconds(3);
    EXPECT_EQ(g.s.Count("product", "REWARD START"), 1);
    EXPECT_EQ(GiftScene::Stored(shopflags::UnlockedKey("crown")), c.pays ? 1 : -1);
    EXPECT_EQ(g.Worn(Slot::HAT), c.pays ? "crown" : "jungleHat");
    EXPECT_EQ(g.WindowShown(), !c.pays);
    EXPECT_EQ(g.s.w.visual->activeSelf(), c.pays);
    for (const char* e : {"REWARD: GET PRIZE", "REWARD FINISH"}) EXPECT_EQ(g.s.Count("product", e), c.pays ? 1 : 0) << e;
    if (!c.pays) return;
    EXPECT_EQ(GiftScene::Stored(GiftController::kLastRangeKey), 3);

    // The costume file has it: a fresh read wears it too.
    g.system->Load();
    EXPECT_EQ(g.Worn(Slot::HAT), "crown");
    // A repeated finish report gives nothing more and leaves the win screen alone.
    g.giver->OnRewardedVideoFinished(1, "gift");
    EXPECT_EQ(g.s.Count("product", "REWARD: GET PRIZE"), 1);
    EXPECT_TRUE(g.s.w.visual->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, GiftVideo,
                         testing::Values(VideoCase{"Watched", AdOutcome::Finish, true},
                                         VideoCase{"ClosedEarly", AdOutcome::CloseEarly, false}),
                         [](const testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

// Next pressed while the prize is lit but before the window: no window over the next level (it
// would bring the win screen back into play), and the range counts as offered so the next one
// still comes.
TEST(GiftWindow, LeavingTheWinBeforeTheWindowOpensMovesOn) {
    GiftScene g(3);
    g.Win();
    ASSERT_TRUE(g.PrizeLit());
    g.s.Seconds(1);
    g.Next();
    EXPECT_FALSE(g.BoxShown());
    g.s.Seconds(kPrizeDelay + 1);
    EXPECT_FALSE(g.WindowShown());
    EXPECT_FALSE(g.s.w.visual->activeSelf());
    EXPECT_EQ(GiftScene::Stored(GiftController::kLastRangeKey), 3);
    g.Win();
    EXPECT_TRUE(g.BoxShown());
    EXPECT_EQ(g.box->prizeSlot->sprite, g.Element("tiara")->shopIcon);
}

TEST(GiftPrizeGiverFactory, TakesTheFirstRangeEndingAboveTheLastOffered) {
    GiftPrizeGiverFactory factory;
    factory.prizeList = {{1, 3, nullptr}, {4, 5, nullptr}, {6, 9, nullptr}};
    for (auto [last, expected] : {std::pair{0, 3}, {1, 3}, {2, 3}, {3, 5}, {5, 9}, {8, 9}, {9, 0}, {12, 0}}) {
        auto got = factory.TryGetPrize(last);
        EXPECT_EQ(got ? got->maxLevel : 0, expected) << "after " << last;
    }
    EXPECT_FALSE(GiftPrizeGiverFactory{}.TryGetPrize(1));
}

}  // namespace
