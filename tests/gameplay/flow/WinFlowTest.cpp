// The win flow on the simulated ad network and the store-review layer: what it pays, stores and
// shows, and when.
#include <gtest/gtest.h>

#include "FlowScene.h"
#include "gameplay/flow/GameEndGameObjectSetter.h"
#include "levels/GameEndCounter.h"

using namespace flowtest;
using sdk::AdKind;
using sdk::AdOutcome;

namespace {

struct WinCase {
    const char* name;
    int level;
    std::optional<AdOutcome> interstitial;  // scripted answer to the win's interstitial
    bool prompt;                            // a rating prompt is shown
    int interstitialEvents;                 // "INTERSTETIAL" reports
    float paidAfter;                        // at most this long from the win to the payment
    sdk::StoreReviewAnswer review = sdk::StoreReviewAnswer::Rate;  // what the review layer does
};

class WinFlow : public testing::TestWithParam<WinCase> {};

// Which level decides between the rating prompt and the interstitial, and the payment waits for
// whichever of them is shown.
TEST_P(WinFlow, PaysStoresAndShowsInOrder) {
    const WinCase& c = GetParam();
    FlowOptions options;
    options.review = c.review;
    FlowScene s(c.level, 0, options);
    if (c.interstitial) s.Network().ScriptNext(AdKind::Interstitial, *c.interstitial);
    int wins = 0;
    s.win->OnGameWin.Add([&] {
        ++wins;
        EXPECT_EQ(s.levels->CurrentLevel(), c.level) << "the win is reported for the level just won";
    });
    s.win->WinGame();
    EXPECT_TRUE(s.win->WinGameBool());
    if (c.paidAfter > 0) {
        EXPECT_EQ(s.coins->CurrentValue(), 0) << "paid before the ad closed";
        EXPECT_FALSE(s.w.visual->activeSelf());
        for (float t = 0; t < c.paidAfter && s.coins->CurrentValue() == 0; t += kStep) s.Frames(1);
    }
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(s.coins->CurrentValue(), 50);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("currentcoinValue", 0), 50) << "stored, not only in memory";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLevel", 0), c.level + 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("maxCompletedLevel", 0), c.level);
    EXPECT_TRUE(s.w.preWin->activeInHierarchy());
    EXPECT_FALSE(s.w.win->activeSelf());
    EXPECT_EQ(s.w.reward->text, "50");
    EXPECT_EQ(s.w.extra->text, "200");
    EXPECT_TRUE(s.w.offered->activeSelf());
    EXPECT_TRUE(s.w.attention->activeSelf());
    EXPECT_EQ(s.Count("review", "shown"), c.prompt ? 1 : 0);
    EXPECT_EQ(s.Count("product", "INTERSTETIAL"), c.interstitialEvents);
    EXPECT_EQ(s.Count("product", "INTERSTETIAL: WIN"), c.interstitialEvents);

    if (c.paidAfter == 0) {
        s.Seconds(0.5f);
        EXPECT_FALSE(s.w.win->activeSelf()) << "the win state comes winstateTimeInSec after the pre-win state";
    }
    // A win paid from an SDK callback counts its delay from the next frame on.
    s.Seconds(c.paidAfter > 0 ? 3.0f : 0.5f);
    EXPECT_TRUE(s.w.win->activeInHierarchy());
    EXPECT_FALSE(s.w.preWin->activeSelf());

    s.win->WinGame();  // a second win of the same loaded level
    s.Seconds(2);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(s.coins->CurrentValue(), 50);
}

INSTANTIATE_TEST_SUITE_P(Levels, WinFlow,
                         testing::Values(WinCase{"Level2", 2, std::nullopt, false, 0, 0},
                                         WinCase{"Level3RatingPrompt", 3, std::nullopt, true, 0, 0.25f},
                                         // The player closes the prompt without rating: the win goes on.
                                         WinCase{"Level3RatingPromptDismissed", 3, std::nullopt, true, 0, 0.25f,
                                                 sdk::StoreReviewAnswer::Dismiss},
                                         // The review layer refuses to prompt: nothing shown, paid at once.
                                         WinCase{"Level3RatingPromptRefused", 3, std::nullopt, false, 0, 0,
                                                 sdk::StoreReviewAnswer::Unavailable},
                                         WinCase{"Level4Interstitial", 4, AdOutcome::Shown, false, 1, 8},
                                         WinCase{"Level4NoInterstitial", 4, AdOutcome::NotReady, false, 0, 0},
                                         WinCase{"Level4InterstitialFailsToShow", 4, AdOutcome::DisplayFail, false, 1, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ExtraCase {
    const char* name;
    AdOutcome outcome;
    int coins;
    bool paid;
};

class ExtraReward : public testing::TestWithParam<ExtraCase> {};

// Only a video watched to its end pays the larger reward, once.
TEST_P(ExtraReward, PaysOnlyForAWatchedVideo) {
    const ExtraCase& c = GetParam();
    FlowScene s(2);
    s.win->WinGame();
    s.Seconds(1.5f);
    ASSERT_TRUE(s.w.win->activeInHierarchy());
    s.Network().ScriptNext(AdKind::Rewarded, c.outcome);
    s.w.reward_btn->onClick.Invoke();
    s.Seconds(4);
    EXPECT_EQ(s.coins->CurrentValue(), c.coins);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("currentcoinValue", 0), c.coins);
    EXPECT_EQ(s.w.reward->text, c.paid ? "200" : "50");
    EXPECT_EQ(s.w.used->activeSelf(), c.paid);
    EXPECT_EQ(s.w.offered->activeSelf(), !c.paid);
    EXPECT_EQ(s.Count("product", "REWARD: GET COIN AFTHER WIN"), c.paid ? 1 : 0);
    EXPECT_EQ(s.Count("product", "REWARD FINISH"), c.paid ? 1 : 0);
    EXPECT_EQ(s.Count("product", "REWARD START"), c.outcome == AdOutcome::NotReady ? 0 : 1);

    s.Network().ScriptNext(AdKind::Rewarded, AdOutcome::Finish);
    s.w.reward_btn->onClick.Invoke();  // a second video of the same win
    s.Seconds(4);
    EXPECT_EQ(s.coins->CurrentValue(), 200) << "200 in all for the level, whatever the first video did";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ExtraReward,
                         testing::Values(ExtraCase{"Finished", AdOutcome::Finish, 200, true},
                                         ExtraCase{"ClosedEarly", AdOutcome::CloseEarly, 50, false},
                                         ExtraCase{"NotReady", AdOutcome::NotReady, 50, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WinScreen, ShopMarkerFollowsTheBalance) {
    FlowScene s(2, 349);
    s.win->WinGame();
    s.Seconds(1.5f);
    EXPECT_EQ(s.coins->CurrentValue(), 399);
    EXPECT_FALSE(s.w.shopNot->activeSelf());
    s.Network().ScriptNext(AdKind::Rewarded, AdOutcome::Finish);
    s.w.reward_btn->onClick.Invoke();
    s.Seconds(4);
    EXPECT_EQ(s.coins->CurrentValue(), 549);
    EXPECT_TRUE(s.w.shopNot->activeSelf());
}

// Next and Back load the next level: the shown number moves on, the screen goes, and a new win
// of the next level is possible again. Next goes on playing: the in-level panel comes back and
// the next level starts when it has loaded. Back puts the main menu up, and the next level
// waits behind it for Play.
TEST(WinScreen, NextAndBackLoadTheNextLevel) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "Back" : "Next");
        FlowOptions options;
        options.menu = true;
        FlowScene s(2, 0, options);
        int starts = 0;
        auto started = s.starter->LevelStarted.Subscribe([&] { ++starts; });
        ASSERT_TRUE(s.menu.PanelShown());
        ASSERT_FALSE(s.menu.MenuShown());
        s.win->WinGame();
        EXPECT_FALSE(s.menu.PanelShown());
        EXPECT_FALSE(s.Network().bannerVisible());
        s.w.next->onClick.Invoke();  // before the win state: ignored
        EXPECT_EQ(s.loads, 0);
        s.Seconds(1.5f);
        (back ? s.w.back : s.w.next)->onClick.Invoke();
        EXPECT_EQ(s.loads, 1);
        EXPECT_FALSE(s.w.visual->activeSelf());
        EXPECT_FALSE(s.win->WinGameBool());
        EXPECT_EQ(s.levels->FakeCurrentLevel(), 3);
        EXPECT_EQ(s.menu.MenuShown(), back);
        EXPECT_EQ(s.menu.PanelShown(), !back);
        (back ? s.w.back : s.w.next)->onClick.Invoke();  // pressed twice
        EXPECT_EQ(s.loads, 1);

        s.levels->OnLoadFinished().Invoke();  // the next level is in place
        s.Frames(1);
        EXPECT_EQ(s.menu.MenuShown(), back);
        EXPECT_EQ(s.menu.PanelShown(), !back);
        EXPECT_EQ(starts, back ? 0 : 1);
        EXPECT_EQ(s.Network().bannerVisible(), !back);
        if (back) {
            s.menu.menu->playBtn->onClick.Invoke();
            EXPECT_EQ(starts, 1);
            EXPECT_FALSE(s.menu.MenuShown());
        }
    }
}

// The shop button opens the shop in place of the win screen, which comes back when the shop
// closes, without the menu and without ending the win; a second opening works alike.
TEST(WinScreen, TheShopOpensOverTheWinAndClosesBackToIt) {
    FlowOptions options;
    options.menu = true;
    FlowScene s(2, 0, options);
    int winCloses = 0;
    auto closed = s.win->OnWinClosed.Subscribe([&] { ++winCloses; });
    s.win->WinGame();
    s.Seconds(1.5f);
    for (int opening = 1; opening <= 2; ++opening) {
        s.w.shop->onClick.Invoke();
        EXPECT_EQ(s.Count("product", "OPEN SHOP AFTHER WIN"), opening);
        EXPECT_TRUE(s.win->shopIsOpen);
        EXPECT_FALSE(s.w.visual->activeSelf());
        EXPECT_TRUE(s.menu.shop->visual->activeSelf());
        s.menu.shop->closeShopBtn->onClick.Invoke();
        EXPECT_FALSE(s.win->shopIsOpen);
        EXPECT_TRUE(s.w.visual->activeSelf());
        EXPECT_TRUE(s.w.win->activeSelf());
        EXPECT_FALSE(s.menu.MenuShown());
        EXPECT_FALSE(s.menu.PanelShown());
    }
    EXPECT_EQ(winCloses, 0);
    EXPECT_TRUE(s.win->WinGameBool());
}

struct EndCountCase {
    const char* name;
    int count;
    std::vector<int> entries;
    int shown;  // index of the entry shown, -1 none
};

class EndCountSetter : public testing::TestWithParam<EndCountCase> {};

TEST_P(EndCountSetter, ShowsTheEntryForTheCount) {
    const EndCountCase& c = GetParam();
    enginetest::EngineFixture f;
    testsupport::TempDir dir;
    engine::PrefsStore prefs(engine::PrefsStore::FileIn(dir.path()));
    engine::PlayerPrefs::SetInt("GameEndCount", c.count);
    auto& counterObject = f.Make("Counter");
    auto& counter = counterObject.AddComponent<GameEndCounter>();
    std::vector<engine::GameObject*> targets;
    auto& setterObject = f.Make("Setter");
    setterObject.SetActive(false);
    auto& setter = setterObject.AddComponent<GameEndGameObjectSetter>();
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        targets.push_back(&f.Make("Target" + std::to_string(i)));
        setter.gameEndGameObjectDataList.push_back({c.entries[i], targets.back()});
    }
    scenetest::AttachContext(f.scene, [&](di::Container& k) { k.BindInstance<GameEndCounter>(&counter); });
    f.Frames(1);
    setterObject.SetActive(true);
    f.Frames(1);
    for (std::size_t i = 0; i < targets.size(); ++i)
        EXPECT_EQ(targets[i]->activeSelf(), static_cast<int>(i) == c.shown) << "entry " << i;
}

INSTANTIATE_TEST_SUITE_P(Counts, EndCountSetter,
                         testing::Values(EndCountCase{"Exact", 1, {1, 3}, 0},
                                         EndCountCase{"TwiceShowsLargest", 2, {1, 3}, 1},
                                         EndCountCase{"NeverCompletedShowsNothing", 0, {1, 3}, -1},
                                         EndCountCase{"FirstOfTheLargest", 5, {3, 1, 3}, 0},
                                         EndCountCase{"EmptyList", 2, {}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
