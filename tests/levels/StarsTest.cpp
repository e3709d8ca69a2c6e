// Star counts against the three limits, best-only saving, the running total and the star views.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "levels/IStarCounter.h"
#include "levels/StarCounter.h"
#include "levels/StarUI.h"
#include "levels/StarViewUI.h"
#include "levels/TotalStarsCounter.h"
#include "platform/tween/Tweens.h"

using engine::PlayerPrefs;
using levelstest::LevelScene;

namespace {

// A star source the views and the total can use, fed by a StarCounter's events.
class CounterSource : public IStarCounter {
public:
    // Keeps a plain pointer and owns nothing, so the counter must outlive its use here. The event
    // getters choose at the time of the call: a subscriber that came before Follow stays on this
    // object's own events and hears nothing from the counter.
    void Follow(StarCounter* counter) { counter_ = counter; }
    engine::Event<int>& OnStarChanged() override { return counter_ ? counter_->OnStarChanged() : changed_; }
    engine::Event<int>& OnStarAdded() override { return counter_ ? counter_->OnStarAdded() : added_; }
    int CurrentStars() const override { return counter_ ? counter_->CurrentStars() : current_; }
    // Changes only this object's own value and event, even while a counter is followed. A test
    // that sets stars by hand therefore needs a source that follows none.
    void SetCurrentStars(int value) override {
        current_ = value;
        changed_.Invoke(value);
    }
    // Without a counter the best is 0, and SetStars drops what it is given.
    int Stars() const override { return counter_ ? counter_->Stars() : 0; }
    void SetStars(int value) override {
        if (counter_) counter_->SetStars(value);
    }

private:
    StarCounter* counter_ = nullptr;
    engine::Event<int> changed_, added_;
    int current_ = 0;
};

// A level scene with a star counter and a running total on one object. Both are reached through
// source, which is bound as the scene's IStarCounter.
struct StarScene : LevelScene {
    StarCounter* counter = nullptr;
    TotalStarsCounter* total = nullptr;
    CounterSource source;

    // Star keys have to be stored before this call, since it starts the scene and lets the first
    // level load, and the counters read them on the way.
    void StartWithStars() {
        BuiltIn(1, 2);
        Start(
            2, false,
            [this](engine::Scene& scene) {
                // The object is built outside the world and attached last, so the limits are set
                // and the source follows the counter before either component is part of the scene.
                auto go = engine::GameObject::Create("Stars");
                counter = &go->AddComponent<StarCounter>();
                counter->oneStarLimit = 0.3f;
                counter->twoStarLimit = 0.6f;
                counter->threeStarLimit = 0.9f;
                total = &go->AddComponent<TotalStarsCounter>();
                source.Follow(counter);
                engine->world().Attach(std::move(go), scene);
            },
            [this](di::Container& c) { c.BindInstance<IStarCounter>(&source); });
        // Long enough for the 0.5 s wait of the loader and the frames around it, so tests begin
        // with level 1 in place.
        Seconds(1.2f);
    }
};

struct CountCase {
    const char* name;
    std::vector<float> progress;
    // The count expected after the last progress value.
    int stars;
};
class CountStar : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountStar, LimitsThreeSixNineTenths) {
    StarScene s;
    s.StartWithStars();
    std::vector<int> reported;
    auto sub = s.counter->OnStarChanged().Subscribe([&](int n) { reported.push_back(n); });
    for (float p : GetParam().progress) s.counter->CountStar(p);
    EXPECT_EQ(s.counter->CurrentStars(), GetParam().stars);
    // Each CountStar call reports, even when it leaves the count as it was: 0.6 then 0.29 gives
    // two reports, both of 2.
    ASSERT_EQ(reported.size(), GetParam().progress.size());
    EXPECT_EQ(reported.back(), GetParam().stars);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountStar,
                         ::testing::Values(CountCase{"BelowTheFirstLimitNone", {0.1f}, 0},
                                           CountCase{"OneAtThreeTenths", {0.3f}, 1},
                                           CountCase{"TwoAtSixTenths", {0.6f}, 2},
                                           CountCase{"ThreeAtNineTenths", {0.9f}, 3},
                                           CountCase{"AboveOneStillThree", {1.5f}, 3},
                                           CountCase{"BelowTheFirstKeepsThePrevious", {0.6f, 0.29f}, 2},
                                           CountCase{"ALowerResultReplacesAHigher", {0.95f, 0.4f}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveStars, OnlyAnImprovementIsStoredAndAddedToTheTotal) {
    StarScene s;
    PlayerPrefs::SetInt("s1", 2);
    PlayerPrefs::SetInt("TotalStars", 5);
    s.StartWithStars();
    // Makes sure the stored best was read; otherwise the gain below would be measured from 0.
    ASSERT_EQ(s.counter->Stars(), 2);
    std::vector<int> gains;
    auto sub = s.counter->OnStarAdded().Subscribe([&](int d) { gains.push_back(d); });

    // 0.95 earns 3 against a best of 2. The event carries the difference, 1, and the total goes
    // from 5 to 6 rather than up by 3.
    s.counter->CountStar(0.95f);
    s.counter->SaveStars();
    EXPECT_EQ(gains, std::vector<int>{1});
    EXPECT_EQ(PlayerPrefs::GetInt("s1"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalStars"), 6);
    EXPECT_EQ(s.total->TotalStars(), 6);

    // 2 stars are fewer than the best of 3, so saving raises no event and writes no new value.
    s.counter->CountStar(0.6f);
    s.counter->SaveStars();
    EXPECT_EQ(gains, std::vector<int>{1});
    EXPECT_EQ(PlayerPrefs::GetInt("s1"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalStars"), 6);
}

TEST(StarCounter, ANewLoadResetsTheAttemptAndReadsThatLevelsBest) {
    StarScene s;
    PlayerPrefs::SetInt("s2", 1);
    s.StartWithStars();
    // Leaves 2 stars in the attempt. Level 2 has a best of 1 and the reset gives 0, so a value
    // carried over would be noticed in either check.
    s.counter->CountStar(0.7f);
    s.controller->GoToLevel(2);
    s.Seconds(1.2f);
    EXPECT_EQ(s.counter->CurrentStars(), 0);
    EXPECT_EQ(s.counter->currentLevel, 2);
    EXPECT_EQ(s.counter->Stars(), 1);
}

struct ViewCase {
    const char* name;
    bool inverse;
    int stars;
    // Whether each of the three star objects should be active.
    bool active[3];
};
class StarView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(StarView, EarnedOrMissingStarsAreShown) {
    const auto& c = GetParam();
    LevelScene s;
    s.BuiltIn(1, 1);
    StarViewUI* view = nullptr;
    engine::GameObject* stars[3] = {};
    s.Start(1, false, [&](engine::Scene& scene) {
        auto& world = s.engine->world();
        auto root = engine::GameObject::Create("StarView");
        view = &root->AddComponent<StarViewUI>();
        view->isInverse = c.inverse;
        engine::GameObject& r = world.Attach(std::move(root), scene);
        // The stars are created after the root is attached because they need it as their parent.
        for (int i = 0; i < 3; ++i) stars[i] = &world.CreateGameObject("Star" + std::to_string(i + 1), &r);
        view->star1Obj = stars[0];
        view->star2Obj = stars[1];
        view->star3Obj = stars[2];
    });
    s.Frames(1);
    CounterSource source;
    // The view has to be given the source first, as the new count reaches it through the source's
    // change event.
    view->SetNewCounter(&source);
    source.SetCurrentStars(c.stars);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stars[i]->activeSelf(), c.active[i]) << "star " << i + 1;

    // Handing over another source leaves the old one unheard.
    CounterSource other;
    // The new source has 0 stars and raises no event, so the view must redraw on the handover
    // itself: all stars off, or all on when inverse.
    view->SetNewCounter(&other);
    // If the old source were still heard, 3 stars would turn every object to the opposite state.
    source.SetCurrentStars(3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stars[i]->activeSelf(), c.inverse) << "star " << i + 1;
}

// The inverse view lights the stars still missing, so 2 earned leaves only the third on. A count
// of 4 is outside the range and shows two stars, not three.
INSTANTIATE_TEST_SUITE_P(Cases, StarView,
                         ::testing::Values(ViewCase{"TwoEarned", false, 2, {true, true, false}},
                                           ViewCase{"TwoEarnedInverse", true, 2, {false, false, true}},
                                           ViewCase{"ThreeEarned", false, 3, {true, true, true}},
                                           ViewCase{"MalformedFourShowsTwo", false, 4, {true, true, false}},
                                           ViewCase{"NoneEarned", false, 0, {false, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StarUI, PopsInAfterTheDelayAndAHideStopsIt) {
    LevelScene s;
    s.BuiltIn(1, 1);
    s.Start(1);
    engine::Tweens::Init();
    auto& star = s.engine->world().CreateGameObject("Star").AddComponent<StarUI>();
    star.playDelay = 0.5f;
    star.showAnimTime = 0.25f;
    star.animEaseEffect = engine::Ease::Linear;

    star.Show();
    // Show sets the scale to 0 at once, and it stays there through the delay: 0.45 s is still
    // short of 0.5 s.
    EXPECT_EQ(star.transform().localScale().x, 0);
    s.Seconds(0.45f);
    EXPECT_EQ(star.transform().localScale().x, 0);
    // 0.9 s in total, past the 0.5 s delay plus the 0.25 s animation.
    s.Seconds(0.45f);
    EXPECT_FLOAT_EQ(star.transform().localScale().x, 1);

    star.Show();
    // Stops 0.1 s into the 0.25 s animation, with the star partly grown. Left running, the
    // animation would reach full size within the next 0.5 s, so a scale of 0 at the end shows that
    // Hide stopped it.
    s.Seconds(0.6f);
    star.Hide();
    s.Seconds(0.5f);
    EXPECT_EQ(star.transform().localScale().y, 0);
}

}  // namespace
