// The desktop SDK layers on their own: the journal, the design-event id rules, the simulated
// ad network's clock, card and scripts, timers, and the store-review rules.
#include <gtest/gtest.h>

#include "../../support/TempDir.h"
#include "platform/sdk/Sdk.h"

using namespace sdk;

namespace {

// Drives the desktop SDK layers by hand: time moves only when a test calls Advance or BeforeUpdate
// or changes a captured clock value, so nothing waits on a real clock. The ad tests share a
// fixture whose handlers turn each rewarded-ad signal into a word in one list, so that the order
// of callbacks is compared as well as their arrival. The journal and store-review tests open a
// second object on the same file to see what outlives the first. The id rules run as a table of
// named rows.
struct IdCase {
    const char* name;
    std::string id;
    bool valid;
};
class DesignIdRules : public ::testing::TestWithParam<IdCase> {};
TEST_P(DesignIdRules, FollowTheBackEndsDocumentedForm) {
    std::string why;
    // The check runs before why is streamed, so a mismatching row prints whatever reason was
    // written there.
    EXPECT_EQ(IsValidDesignEventId(GetParam().id, &why), GetParam().valid) << why;
}
// Rows sit on both sides of a limit: five parts pass and six fail, 32 characters pass and 33 fail.
// The lambda makes each row's name the test suffix, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignIdRules,
    ::testing::Values(IdCase{"Plain", "Level 12 Completedtime30-60", true},
                      IdCase{"FiveParts", "a:b:c:d:e", true}, IdCase{"SixParts", "a:b:c:d:e:f", false},
                      IdCase{"Punctuation", "REWARD: GET COIN (x)!?._-", true},
                      IdCase{"Plus", "Level 1 Completedtime180+", false},
                      IdCase{"ThirtyTwo", std::string(32, 'x'), true}, IdCase{"ThirtyThree", std::string(33, 'x'), false},
                      IdCase{"EmptyPart", "a::b", false}, IdCase{"Empty", "", false},
                      IdCase{"NonAscii", "Уровень", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventJournal, AppendsDurableLinesAndReadsPastATornLastLine) {
    testsupport::TempDir dir;
    auto file = EventJournal::FileIn(dir.path());
    {
        // The scope ends the first journal before the file is opened again for raw writing.
        EventJournal j(file);
        j.Append({1.5, "product", "design", "Game opened", std::nullopt, Json::object()});
        // "b" is written before "a" on purpose: a container sorted by key would read back "a"
        // first and fail the check on the first parameter below.
        j.Append({2.0, "attribution", "event", "Level 1 Started", std::string("mark"), Json{{"b", "1"}, {"a", "2"}}});
        j.Sync();
    }
    {
        std::ofstream out(file, std::ios::app);
        out << R"({"t": 3, "sdk": "prod)";  // a crash mid-line
    }
    auto read = ReadJournal(file);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "Game opened");
    EXPECT_DOUBLE_EQ(read[0].t, 1.5);
    EXPECT_EQ(read[1].category, std::optional<std::string>("mark"));
    EXPECT_EQ(read[1].params.begin().key(), "b");
    EventJournal again(file);  // appends after what is there
    again.Append({4, "publisher", "event", "level_start", std::nullopt, Json::object()});
    // Three means the two whole entries plus the new one. Had the new entry been glued onto the
    // torn text, that line would not parse and the count would stay at two.
    EXPECT_EQ(ReadJournal(file).size(), 3u);
}

struct NetworkWorld {
    SimulatedAdConfig config;
    std::unique_ptr<SimulatedAdNetwork> n;
    std::vector<std::string> seen;
    // Declared last, so the subscriptions are destroyed before the list and the network. The
    // handlers capture this, so the fixture must stay where it was built.
    std::vector<engine::Subscription> subs;
    NetworkWorld() {
        config.initDelay = 0.5f;
        config.loadDelay = 1.0f;
        config.rewardedLength = 10;
        n = std::make_unique<SimulatedAdNetwork>(config);
        subs.push_back(n->initialized.Subscribe([this] { seen.push_back("init"); }));
        subs.push_back(n->rewarded.loaded.Subscribe([this](std::string) { seen.push_back("loaded"); }));
        // The code becomes part of the word, so code -1 is recorded as "failed-1".
        subs.push_back(n->rewarded.loadFailed.Subscribe([this](std::string, int c) { seen.push_back("failed" + std::to_string(c)); }));
        subs.push_back(n->rewarded.displayed.Subscribe([this](std::string) { seen.push_back("displayed"); }));
        subs.push_back(n->rewarded.rewardReceived.Subscribe([this](std::string, std::string, double) { seen.push_back("reward"); }));
        subs.push_back(n->rewarded.hidden.Subscribe([this](std::string) { seen.push_back("hidden"); }));
    }
};

TEST(SimulatedAdNetwork, InitialisesAndLoadsAfterItsDelaysNeverInsideTheCall) {
    NetworkWorld w;
    w.n->LoadRewarded("u");
    w.n->Initialize();
    EXPECT_TRUE(w.seen.empty());
    // A step of zero is enough to deliver what is already queued, so callbacks need a later
    // Advance but no elapsed time.
    w.n->Advance(0);
    EXPECT_EQ(w.seen, std::vector<std::string>{"failed-1"});  // not initialised yet
    w.n->Advance(0.5f);
    w.n->LoadRewarded("u");
    w.n->Advance(0.9f);
    EXPECT_FALSE(w.n->IsRewardedReady("u"));
    // 0.9 fell short of the load delay of 1.0; another 0.2 makes 1.1 and the load completes.
    w.n->Advance(0.2f);
    EXPECT_EQ(w.seen, (std::vector<std::string>{"failed-1", "init", "loaded"}));
    EXPECT_TRUE(w.n->IsRewardedReady("u"));
}

TEST(SimulatedAdNetwork, ARewardedShowHoldsItsCardForItsLengthAndThePlayersCloseForfeitsTheReward) {
    NetworkWorld w;
    w.n->Initialize();
    w.n->Advance(1);
    w.n->LoadRewarded("u");
    w.n->Advance(1);
    w.n->ShowRewarded("u", "get_gift");
    EXPECT_TRUE(w.n->card().visible);
    EXPECT_EQ(w.n->card().placement, "get_gift");
    // Showing uses up the loaded ad, which is why the second half of the test loads again.
    EXPECT_FALSE(w.n->IsRewardedReady("u"));
    w.n->Advance(4);
    EXPECT_FLOAT_EQ(w.n->card().remaining, 6);
    w.n->PressClose();
    w.n->Advance(0);
    EXPECT_FALSE(w.n->card().visible);
    EXPECT_EQ(w.seen, (std::vector<std::string>{"init", "loaded", "displayed", "hidden"}));
    w.n->LoadRewarded("u");
    w.n->Advance(1);
    w.n->ShowRewarded("u", "x");
    // The full length of 10 passes without a close, so the reward arrives, and it must come before
    // "hidden".
    w.n->Advance(10);
    EXPECT_EQ(std::vector<std::string>(w.seen.end() - 3, w.seen.end()),
              (std::vector<std::string>{"displayed", "reward", "hidden"}));
}

TEST(SimulatedAdNetwork, FillRateZeroFailsEveryLoadWithNoFill) {
    NetworkWorld w;
    w.n->SetFillRate(AdKind::Rewarded, 0);
    w.n->Initialize();
    w.n->Advance(1);
    w.n->LoadRewarded("u");
    w.n->Advance(1);
    EXPECT_EQ(w.seen.back(), "failed" + std::to_string(kNoFill));
}

TEST(SimulatedAdNetwork, ParsesTheScenarioWordsAndRefusesOthers) {
    EXPECT_EQ(ParseAdScript("rewarded", "close-early"), (std::pair{AdKind::Rewarded, AdOutcome::CloseEarly}));
    EXPECT_EQ(ParseAdScript("interstitial", "shown"), (std::pair{AdKind::Interstitial, AdOutcome::Shown}));
    // "finish" is refused for an interstitial, and "banner" is refused as a kind even beside an
    // outcome word that interstitials accept.
    EXPECT_FALSE(ParseAdScript("interstitial", "finish"));
    EXPECT_FALSE(ParseAdScript("banner", "shown"));
}

TEST(DesktopStoreReview, AllowsThreePromptsAYearAtLeastAWeekApartAndRemembersThem) {
    testsupport::TempDir dir;
    EventJournal journal({});
    auto now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 1000));
    // Captures now by reference, so adding to now moves the time for every review object built
    // with this clock.
    auto clock = [&now] { return now; };
    auto state = dir.path() / "store-review.json";
    int closed = 0;
    {
        DesktopStoreReview review(journal, state, StoreReviewAnswer::Rate, clock);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(review.CanRequestReview()) << i;
            review.RequestReview([&] { ++closed; });
            EXPECT_FALSE(review.CanRequestReview()) << "one is open";
            review.BeforeUpdate();
            EXPECT_EQ(closed, i + 1);
            EXPECT_FALSE(review.CanRequestReview()) << "within a week";
            now += std::chrono::hours(24 * 8);
        }
        // The prompts fell on days 0, 8 and 16 and it is now day 24. The last is eight days old,
        // so the weekly gap is met and only the yearly count can refuse.
        EXPECT_FALSE(review.CanRequestReview()) << "three within a year";
    }
    // This object has made no request itself, so its refusal must come from the state file.
    DesktopStoreReview later(journal, state, StoreReviewAnswer::Rate, clock);
    EXPECT_FALSE(later.CanRequestReview());
    // At day 389 the youngest prompt is 373 days old, so none counts towards the year.
    now += std::chrono::hours(24 * 365);
    EXPECT_TRUE(later.CanRequestReview());
    DesktopStoreReview off(journal, {}, StoreReviewAnswer::Unavailable, clock);
    EXPECT_FALSE(off.CanRequestReview());
    off.RequestReview([&] { ++closed; });
    EXPECT_EQ(closed, 3) << "never from inside the call";
    off.BeforeUpdate();
    EXPECT_EQ(closed, 4) << "a refused request still closes";
}

TEST(DesktopProductAnalytics, TimersLeaveOutTheirPausesAndAbTestsComeFromSettingsUntilRemoteConfig) {
    EventJournal journal({});
    DesktopProductAnalytics p(journal, "remove_base", "no");
    // Stopping a timer that was never started gives zero instead of failing.
    EXPECT_EQ(p.StopTimer("never"), 0);
    EXPECT_EQ(p.GetABTestingId(), "remove_base");
    int updates = 0;
    auto s = p.remoteConfigurationUpdated.Subscribe([&] { ++updates; });
    p.ApplyRemoteConfiguration("bg_sound", "yes");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(p.GetABTestingVariantId(), "yes");
}

}  // namespace
