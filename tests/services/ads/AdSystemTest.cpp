// The ad system on the simulated ad network: set-up, back-off, shows and their notifications,
// muffling, reports, and the release of callers whose show fails.
#include <gtest/gtest.h>

#include <functional>

#include "../ServicesTestWorld.h"
#include "framework/Security/SafePlayerPrefs.h"
#include "services/ads/AppLovinAdSystem.h"
#include "services/ads/DummyAdSystem.h"
#include "services/connectivity/RequireInternetWindowController.h"

using namespace servicestest;
using sdk::AdKind;
using sdk::AdOutcome;

namespace {

// Records the order of the ad system's calls on both channels.
class ChannelLog : public IAudioSystem {
public:
    // Both channels are given the same vector, so the log also shows which channel was called
    // first. Playing music or sounds and the volume calls are not recorded.
    ChannelLog(std::string name, std::vector<std::string>& calls) : name_(std::move(name)), calls_(calls) {}
    void Mute() override { calls_.push_back(name_ + ".Mute"); }
    void PlayBgMusic(const std::shared_ptr<engine::AudioClip>&, float, bool, bool) override {}
    void PlaySound(const std::shared_ptr<engine::AudioClip>&, float, bool, bool) override {}
    engine::Event<>& OnAudioSourceMuted() override { return muted_; }
    engine::Event<>& OnAudioSourceUnmuted() override { return unmuted_; }
    void Unmute() override { calls_.push_back(name_ + ".Unmute"); }
    void Muffle() override { calls_.push_back(name_ + ".Muffle"); }
    void UnMuffle() override { calls_.push_back(name_ + ".UnMuffle"); }
    void MuteVolume() override {}
    void UnmuteVolume() override {}

private:
    std::string name_;
    // A reference, so the vector must outlive the channel.
    std::vector<std::string>& calls_;
    engine::Event<> muted_, unmuted_;
};

// Hears both kinds of ad in one list. Interstitial calls start with "i", so a notification sent to
// the wrong interface can be told apart.
class Listener : public Framework::Interfaces::IRewardedVideoAdListener,
                 public Framework::Interfaces::IInterstitialAdListener {
public:
    std::vector<std::string> calls;
    void OnRewardedVideoLoaded() override { calls.push_back("loaded"); }
    void OnRewardedVideoShown() override { calls.push_back("shown"); }
    void OnRewardedVideoFailedToLoad() override { calls.push_back("failedToLoad"); }
    void OnRewardedVideoClosed(bool finished) override { calls.push_back(finished ? "closed(true)" : "closed(false)"); }
    void OnRewardedVideoFinished(double amount, std::string name) override {
        // The amount is cut to a whole number to keep the text short: 1.0 of "coins" becomes
        // "finished(1,coins)".
        calls.push_back("finished(" + std::to_string(static_cast<int>(amount)) + "," + name + ")");
    }
    void OnInterstitialLoaded(bool) override { calls.push_back("iloaded"); }
    void OnInterstitialShown() override { calls.push_back("ishown"); }
    void OnInterstitialClosed() override { calls.push_back("iclosed"); }
    void OnInterstitialClicked() override { calls.push_back("iclicked"); }
    void OnInterstitialFailedToLoad() override { calls.push_back("ifailed"); }
};

struct AdWorld : ServicesWorld {
    // Declared before the two channels, which keep a reference to it.
    std::vector<std::string> audio;
    ChannelLog sound{"sound", audio}, music{"music", audio};
    Listener listener;
    AppLovinAdSystem* ads = nullptr;

    explicit AdWorld(sdk::SimulatedAdConfig config = FastAds(), bool setUp = true) : ServicesWorld(config) {
        ads = &f.Make("AdSystem").AddComponent<AppLovinAdSystem>();
        f.Frames(1);
        ads->Init();
        // This call is what enables interstitials. Leaving it out gives a system that has been
        // initialised but still refuses them.
        if (setUp) ads->SetupAudioSystem(&sound, &music);
        // Set-up takes 0.5 s and a load 0.25 s in the FastAds configuration, so both first answers
        // are in by 0.75 s. With a fill rate of 0 those answers are failures.
        Seconds(1.0f);  // initialised, both kinds loaded
    }
    // Asks for a show and returns its IsLoaded answers.
    std::vector<bool> Show(AdKind kind, const std::string& placement) {
        // The callback writes to this local by reference, so the ad system has to answer before
        // the show call returns. The returned list therefore holds only immediate answers.
        std::vector<bool> answers;
        auto cb = [&answers](bool loaded) { answers.push_back(loaded); };
        if (kind == AdKind::Rewarded) {
            ads->SetRewardedVideoCallbacks(&listener);
            ads->ShowRewardedVideo(cb, placement);
        } else {
            ads->SetInterstitialCallbacks(&listener);
            ads->ShowInterstetial(cb, placement);
        }
        return answers;
    }
};

TEST(AppLovinAdSystem, InitLogsStartThenCompletionAndLoadsBothKinds) {
    enginetest::LogCapture log;
    // Created after the log capture, so the capture also sees what is logged while the world is
    // being built.
    ServicesWorld w;
    auto& ads = w.f.Make("AdSystem").AddComponent<AppLovinAdSystem>();
    w.f.Frames(1);
    ads.Init();
    EXPECT_TRUE(log.Contains("APPLOVIN: Инициализация началась"));
    EXPECT_FALSE(log.Contains("APPLOVIN: Инициализация завершена"));
    EXPECT_EQ(ads.apiSourceKey, w.settings.GetString("androidKey"));
    EXPECT_TRUE(w.network().keySet());
    // Past the set-up at 0.5 s but before the loads end at 0.75 s: exactly one request of each
    // kind is out, and the banner exists without being shown.
    w.Seconds(0.6f);
    EXPECT_TRUE(log.Contains("APPLOVIN: Инициализация завершена"));
    EXPECT_EQ(w.network().loadRequests(AdKind::Interstitial), 1);
    EXPECT_EQ(w.network().loadRequests(AdKind::Rewarded), 1);
    EXPECT_TRUE(w.network().bannerCreated());
    EXPECT_FALSE(w.network().bannerVisible());
    // Now at 0.9 s, after the first loads have been answered.
    w.Seconds(0.3f);
    EXPECT_TRUE(ads.rewardVideoIsLoaded());
    // The SDK key is a secret: no log line may hold it.
    for (auto& line : log.lines) EXPECT_EQ(line.text.find(ads.androidKey), std::string::npos) << line.text;
}

struct BackoffCase {
    // Failed loads in a row, counting the latest.
    int failures;
    float seconds;
};
class Backoff : public ::testing::TestWithParam<BackoffCase> {};
TEST_P(Backoff, DoublesFromTwoSecondsUpToSixtyFour) {
    // Two to the power of the failures, held at 64: the third failure waits 8 s, the sixth 64 s,
    // and the twentieth still 64 s.
    EXPECT_FLOAT_EQ(AppLovinAdSystem::BackoffSeconds(GetParam().failures), GetParam().seconds);
}
INSTANTIATE_TEST_SUITE_P(Failures, Backoff,
                         ::testing::Values(BackoffCase{1, 2}, BackoffCase{2, 4}, BackoffCase{3, 8}, BackoffCase{4, 16},
                                           BackoffCase{5, 32}, BackoffCase{6, 64}, BackoffCase{7, 64},
                                           BackoffCase{20, 64}));

// The times at which the network received load requests of `kind`, sampled every frame.
std::vector<double> LoadTimes(AdWorld& w, AdKind kind, float seconds) {
    std::vector<double> times;
    int seen = w.network().loadRequests(kind);
    // Each step is one frame of 0.05 s, so a recorded time can be late by up to a frame. Several
    // requests within one frame would be recorded as one time.
    for (int i = 0; i < static_cast<int>(seconds / 0.05f); ++i) {
        w.f.Frames(1, 0.05f);
        if (w.network().loadRequests(kind) > seen) {
            seen = w.network().loadRequests(kind);
            times.push_back(w.network().now());
        }
    }
    return times;
}

class KindBackoff : public ::testing::TestWithParam<AdKind> {};
TEST_P(KindBackoff, SixFailuresWaitTwoToSixtyFourThenSixtyFourAndTheOtherKindIsUntouched) {
    AdKind kind = GetParam(), other = kind == AdKind::Rewarded ? AdKind::Interstitial : AdKind::Rewarded;
    auto config = FastAds();
    // Every load fails until the rate is raised, which drives the back-off through all its steps.
    config.fillRate = 0;
    AdWorld w(config, true);
    w.network().SetFillRate(other, 1.0);
    w.network().ScriptNext(other, AdOutcome::NotReady);  // one failure of the other kind
    // The first load failed by now; every later load follows the previous answer by the back-off.
    auto times = LoadTimes(w, kind, 2 + 4 + 8 + 16 + 32 + 64 + 64 + 5);
    ASSERT_GE(times.size(), 7u);
    const double loadDelay = config.loadDelay;
    std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
    // The very first request went out inside the AdWorld constructor, before sampling began. Its
    // time is worked back from the first retry by taking off the 2 s wait and the 0.25 s load.
    double previousRequest = times[0] - expected[0] - loadDelay;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // From one request to the next lies a load delay plus a wait, so the second gap is about
        // 0.25 + 4 = 4.25 s. The tolerance covers two frames of 0.05 s. The message counts from 2
        // because the constructor's request was load 1.
        EXPECT_NEAR(times[i] - previousRequest - loadDelay, expected[i], 0.11) << "load " << i + 2;
        previousRequest = times[i];
    }
    // References, so the checks further down see the counters as they change.
    int& counter = kind == AdKind::Rewarded ? w.ads->rewardLoadRepeat : w.ads->interstetialLoadRepeat;
    int& otherCounter = kind == AdKind::Rewarded ? w.ads->interstetialLoadRepeat : w.ads->rewardLoadRepeat;
    // The load in the constructor and the seven retries have all failed by the end of the window.
    EXPECT_GE(counter, 8);
    EXPECT_EQ(otherCounter, 0);  // its one failure was followed by a success

    // One success resets the next delay to 2 seconds.
    w.network().SetFillRate(kind, 1.0);
    // Longer than the 64 s wait that may still be running, plus the load that follows it.
    w.Seconds(70);
    EXPECT_EQ(counter, 0);
    w.network().SetFillRate(kind, 0.0);
    double withdrawn = w.network().now();
    w.network().ScriptNext(kind, AdOutcome::NotReady);  // withdrawn: reported as a failed load
    // Covers the one retry at 2 s. That retry is answered at about 2.25 s, after the window has
    // ended, so the counter checked below still stands at 1.
    auto after = LoadTimes(w, kind, 2.2f);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after[0] - withdrawn, 2.0, 0.11);
    EXPECT_EQ(counter, 1);
}
INSTANTIATE_TEST_SUITE_P(Kinds, KindBackoff, ::testing::Values(AdKind::Interstitial, AdKind::Rewarded),
                         [](const auto& info) { return info.param == AdKind::Rewarded ? "Rewarded" : "Interstitial"; });

struct RewardedCase {
    const char* name;
    AdOutcome outcome;
    // Everything the listener hears, in order. With a reward, "finished" has to come before
    // "closed(true)".
    std::vector<std::string> calls;
    std::vector<std::string> started;  // video_ads_started results
};
class RewardedShow : public ::testing::TestWithParam<RewardedCase> {};
TEST_P(RewardedShow, GivesItsCallerTheNotificationsOfItsOutcomeAndLeavesTheAudioAsItWas) {
    AdWorld w;
    w.network().ScriptNext(AdKind::Rewarded, GetParam().outcome);
    // The answer only says that an ad was ready. It is true even when the display then fails, and
    // the failure arrives later as a close without reward.
    EXPECT_EQ(w.Show(AdKind::Rewarded, "get_coin_win"), std::vector<bool>{true});
    // No frame has run since the request: both channels are muffled inside the show call itself,
    // sound before music.
    EXPECT_EQ(w.audio, (std::vector<std::string>{"sound.Muffle", "music.Muffle"}));
    EXPECT_FALSE(w.ads->rewardIsReady);
    // Outlasts the 4 s video and leaves time for the next ad to load.
    w.Seconds(6);
    EXPECT_EQ(w.listener.calls, GetParam().calls);
    // One muffle and one unmuffle per channel for every outcome, so neither a failed nor an
    // abandoned show leaves the game muffled.
    EXPECT_EQ(w.audio, (std::vector<std::string>{"sound.Muffle", "music.Muffle", "sound.UnMuffle", "music.UnMuffle"}));
    EXPECT_EQ(w.Reports("video_ads_available"), std::vector<std::string>{"rewarded/get_coin_win/success"});
    std::vector<std::string> started;
    for (auto& r : GetParam().started) started.push_back("rewarded/get_coin_win/" + r);
    EXPECT_EQ(w.Reports("video_ads_started"), started);
    EXPECT_TRUE(w.ads->rewardVideoIsLoaded()) << "the next rewarded ad is loaded";
}
// A display failure counts as available but not as started: its report says "fail", and the caller
// still gets its close so that it does not wait for ever.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedShow,
    ::testing::Values(RewardedCase{"WatchedToTheEnd", AdOutcome::Finish, {"finished(0,AdSystem)", "closed(true)"}, {"start"}},
                      RewardedCase{"ClosedEarly", AdOutcome::CloseEarly, {"closed(false)"}, {"start"}},
                      RewardedCase{"DisplayFailed", AdOutcome::DisplayFail, {"closed(false)"}, {"fail"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppLovinAdSystem, ASecondRewardedShowStartsWithoutTheRewardOfTheFirst) {
    AdWorld w;
    w.Show(AdKind::Rewarded, "get_gift");
    w.Seconds(6);
    ASSERT_EQ(w.listener.calls, (std::vector<std::string>{"finished(0,AdSystem)", "closed(true)"}));
    w.listener.calls.clear();
    // The first show earned a reward. If that result were carried over, this early close would be
    // announced as "closed(true)".
    w.network().ScriptNext(AdKind::Rewarded, AdOutcome::CloseEarly);
    EXPECT_EQ(w.Show(AdKind::Rewarded, "get_gift"), std::vector<bool>{true});
    w.Seconds(6);
    EXPECT_EQ(w.listener.calls, std::vector<std::string>{"closed(false)"});
}

TEST(AppLovinAdSystem, InterstitialClosesItsCallerOnceAndReportsTheFunnel) {
    enginetest::LogCapture log;
    AdWorld w;
    EXPECT_EQ(w.Show(AdKind::Interstitial, "win"), std::vector<bool>{true});
    EXPECT_TRUE(w.network().card().visible);
    // The interstitial lasts 3 s, so it has closed by now. The listener hears only the close, not
    // that it was loaded or shown.
    w.Seconds(4);
    EXPECT_EQ(w.listener.calls, std::vector<std::string>{"iclosed"});
    EXPECT_EQ(w.audio, (std::vector<std::string>{"sound.Muffle", "music.Muffle", "sound.UnMuffle", "music.UnMuffle"}));
    EXPECT_EQ(w.Reports("video_ads_available"), std::vector<std::string>{"interstitial/win/success"});
    EXPECT_EQ(w.Reports("video_ads_started"), std::vector<std::string>{"interstitial/win/start"});
    EXPECT_EQ(w.Reports("video_ads_watch"), std::vector<std::string>{"interstitial/win/watched"});
    EXPECT_TRUE(log.Contains("APPLOVIN: Межстраничная реклама закрыта"));
    // One request at set-up and one after this show.
    EXPECT_EQ(w.network().loadRequests(AdKind::Interstitial), 2);
}

TEST(AppLovinAdSystem, InterstitialThatFailsToDisplayUnmufflesAndStillClosesItsCallerOnce) {
    AdWorld w;
    w.network().ScriptNext(AdKind::Interstitial, AdOutcome::DisplayFail);
    EXPECT_EQ(w.Show(AdKind::Interstitial, "win"), std::vector<bool>{true});
    w.Seconds(AppLovinAdSystem::kDisplayTimeout + 2);  // past the watchdog too: still one close
    EXPECT_EQ(w.listener.calls, std::vector<std::string>{"iclosed"});
    EXPECT_EQ(w.audio, (std::vector<std::string>{"sound.Muffle", "music.Muffle", "sound.UnMuffle", "music.UnMuffle"}));
    EXPECT_EQ(w.Reports("video_ads_started"), std::vector<std::string>{"interstitial/win/fail"});
    bool failedShow = false;
    // The product analytics name the ad type as the placement, so the search is for "interstitial"
    // and not for the caller's "win".
    for (auto& e : w.layers->journal().entries())
        failedShow |= e.sdk == "product" && e.kind == "ad" && e.name == "failed_show" &&
                      e.params.value("placement", "") == "interstitial" && e.params.value("network", "") == "IronSource";
    EXPECT_TRUE(failedShow);
    w.Seconds(1);
    EXPECT_EQ(w.Show(AdKind::Interstitial, "win"), std::vector<bool>{true}) << "the next one was loaded at once";
}

struct HungCase {
    const char* name;
    AdKind kind;
    // The single call with which the watchdog releases the caller; for a rewarded ad it must carry
    // no reward.
    std::string close;
};
class HungShow : public ::testing::TestWithParam<HungCase> {};
TEST_P(HungShow, IsReleasedByTheWatchdogWithOneCloseWithoutReward) {
    AdWorld w;
    // The network takes the show and then sends no answer at all, so only the watchdog can end it.
    w.network().ScriptNext(GetParam().kind, AdOutcome::NoAnswer);
    EXPECT_EQ(w.Show(GetParam().kind, "x"), std::vector<bool>{true});
    // One second short of the limit nothing may have happened yet. The 2 s below then end one
    // second beyond it.
    w.Seconds(AppLovinAdSystem::kDisplayTimeout - 1);
    EXPECT_TRUE(w.listener.calls.empty());
    w.Seconds(2);
    EXPECT_EQ(w.listener.calls, std::vector<std::string>{GetParam().close});
    EXPECT_EQ(w.audio, (std::vector<std::string>{"sound.Muffle", "music.Muffle", "sound.UnMuffle", "music.UnMuffle"}));
}
INSTANTIATE_TEST_SUITE_P(Kinds, HungShow,
                         ::testing::Values(HungCase{"Interstitial", AdKind::Interstitial, "iclosed"},
                                           HungCase{"Rewarded", AdKind::Rewarded, "closed(false)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppLovinAdSystem, ARewardArrivingAfterTheWatchdogReleasedTheCallerIsNotGranted) {
    auto config = FastAds();
    // The video ends 5 s after the show limit. The caller is released by one second past the
    // limit, and the last 6 s run until 7 s past it, so the late reward falls inside them.
    config.rewardedLength = AppLovinAdSystem::kShowTimeout + 5;
    AdWorld w(config);
    w.Show(AdKind::Rewarded, "get_lucky_find");
    w.Seconds(AppLovinAdSystem::kShowTimeout + 1);
    EXPECT_EQ(w.listener.calls, std::vector<std::string>{"closed(false)"});
    w.Seconds(6);  // the network's reward and hidden arrive now
    EXPECT_EQ(w.listener.calls, std::vector<std::string>{"closed(false)"});
}

TEST(AppLovinAdSystem, WithAdsDisabledInterstitialsAndBannersAreRefusedSilentlyButRewardedAdsShow) {
    AdWorld w;
    w.ads->DisableAds();
    // The default passed here is 1, so reading 0 proves that the flag was stored.
    EXPECT_EQ(Framework::Security::SafePlayerPrefs::GetInt("adEnableStatus", 1), 0);
    // Counted after DisableAds, so the comparison below covers just the refused interstitial and
    // banner.
    std::size_t reports = w.PublisherCount();
    EXPECT_EQ(w.Show(AdKind::Interstitial, "win"), std::vector<bool>{false});
    w.ads->ShowBanner("down_banner");
    EXPECT_FALSE(w.network().bannerVisible());
    EXPECT_EQ(w.PublisherCount(), reports);
    EXPECT_EQ(w.Show(AdKind::Rewarded, "reset_wrong_choose"), std::vector<bool>{true});
    w.Seconds(6);
    EXPECT_EQ(w.listener.calls, (std::vector<std::string>{"finished(0,AdSystem)", "closed(true)"}));

    // Disabled for good: a later run reads the stored flag.
    AppLovinAdSystem& again = w.f.Make("Again").AddComponent<AppLovinAdSystem>();
    // Before this call a system counts as disabled in any case, so the check would prove nothing
    // about the stored flag without it.
    again.SetupAudioSystem(&w.sound, &w.music);
    EXPECT_FALSE(again.AdIsEnable());
}

TEST(AppLovinAdSystem, BannerShowsWithItsReportAndHidesWhateverTheFlag) {
    AdWorld w;
    w.ads->ShowBanner("down_banner");
    EXPECT_TRUE(w.network().bannerVisible());
    EXPECT_EQ(w.Reports("video_ads_watch"), std::vector<std::string>{"banner/down_banner/watched"});
    w.ads->DisableAds();  // hides it
    EXPECT_FALSE(w.network().bannerVisible());
}

TEST(AppLovinAdSystem, InterstitialAskedForBeforeTheSetUpIsRefused) {
    AdWorld w(FastAds(), false);
    EXPECT_FALSE(w.ads->AdIsEnable());
    EXPECT_EQ(w.Show(AdKind::Interstitial, "win"), std::vector<bool>{false});
    EXPECT_EQ(w.PublisherCount(), 0u);
    // The request is turned down before it reaches the network, and no report is written either.
    EXPECT_EQ(w.network().showRequests(AdKind::Interstitial), 0);
}

TEST(AppLovinAdSystem, NothingReadyAnswersFalseAtOnceAndReportsNotAvailable) {
    AdWorld w;
    // Takes back the ad that was already loaded: the check on the next line finds it gone before a
    // frame has run.
    w.network().ScriptNext(AdKind::Rewarded, AdOutcome::NotReady);
    EXPECT_FALSE(w.ads->rewardVideoIsLoaded());
    EXPECT_EQ(w.Show(AdKind::Rewarded, "get_coin_shop"), std::vector<bool>{false});
    EXPECT_EQ(w.Reports("video_ads_available"), std::vector<std::string>{"rewarded/get_coin_shop/not_available"});
    // A refused show must not touch the audio, since no close would follow to undo the muffling.
    EXPECT_TRUE(w.audio.empty());
    // The wait after a first failure is 2 s and the load takes 0.25 s, so a new ad is ready well
    // within this time.
    w.Seconds(3.5f);  // reported as a failed load, loaded again after the back-off
    EXPECT_TRUE(w.ads->rewardVideoIsLoaded());
    EXPECT_TRUE(w.listener.calls.empty());
}

TEST(AppLovinAdSystem, AHiddenAdWithoutAListenerStillLoadsTheNextOne) {
    AdWorld w;
    // No rewarded listener was registered in this world. Unmuffling and loading the next ad must
    // not depend on one.
    w.ads->ShowRewardedVideo([](bool) {}, "get_free_item");
    w.Seconds(6);
    EXPECT_EQ(w.audio, (std::vector<std::string>{"sound.Muffle", "music.Muffle", "sound.UnMuffle", "music.UnMuffle"}));
    EXPECT_TRUE(w.ads->rewardVideoIsLoaded());
}

// Writes its calls to a log that outlives it, so a call after its destruction is seen in every
// build (as the call, or as the crash of calling a freed object), not only under the sanitizers.
struct OutlivedListener : engine::Behaviour, Framework::Interfaces::IRewardedVideoAdListener {
    // Static, so the log can still be read once the listener is gone. It is also shared between
    // cases, which is why the test clears it each time.
    static inline std::vector<std::string> calls;
    void OnRewardedVideoLoaded() override { calls.push_back("loaded"); }
    void OnRewardedVideoShown() override { calls.push_back("shown"); }
    void OnRewardedVideoFailedToLoad() override { calls.push_back("failedToLoad"); }
    void OnRewardedVideoClosed(bool) override { calls.push_back("closed"); }
    void OnRewardedVideoFinished(double, std::string) override { calls.push_back("finished"); }
};

// A listener destroyed during its show hears nothing of it: not the reward, not the close, not
// the watchdog's release. (A failure to display comes in the same frame, while it still lives.)
TEST(AppLovinAdSystem, AListenerThatWasDestroyedIsNotCalled) {
    struct Case {
        const char* name;
        AdOutcome outcome;
    };
    for (Case c : {Case{"WatchedToTheEnd", AdOutcome::Finish}, Case{"ClosedEarly", AdOutcome::CloseEarly},
                   Case{"NoAnswer", AdOutcome::NoAnswer}}) {
        SCOPED_TRACE(c.name);
        AdWorld w;
        OutlivedListener::calls.clear();
        auto& go = w.f.Make("Caller");
        auto& listener = go.AddComponent<OutlivedListener>();
        w.network().ScriptNext(AdKind::Rewarded, c.outcome);
        w.ads->SetRewardedVideoCallbacks(&listener);
        w.ads->ShowRewardedVideo([](bool) {}, "get_gift");
        // Destroyed straight after the request, before another frame runs, while the ad system has
        // last been given its address.
        engine::World::Destroy(&go);
        // Long enough for the silent case to run into the watchdog, so its release is covered as
        // well as the ordinary closes.
        w.Seconds(AppLovinAdSystem::kDisplayTimeout + 2);
        EXPECT_EQ(OutlivedListener::calls, std::vector<std::string>{});
        // The show is still wound up without its listener, and the next ad gets loaded.
        EXPECT_TRUE(w.ads->rewardVideoIsLoaded());
    }
}

// The product analytics' ad events, as "action/ad type/network/placement".
std::vector<std::string> ProductAdEvents(const AdWorld& w) {
    // Kept in journal order, so the expected lists also fix the sequence: for a watched video the
    // reward is recorded before the show.
    std::vector<std::string> out;
    for (auto& e : w.layers->journal().entries())
        if (e.sdk == "product" && e.kind == "ad")
            out.push_back(e.params.value("action", "") + "/" + e.params.value("ad_type", "") + "/" +
                          e.params.value("network", "") + "/" + e.params.value("placement", ""));
    return out;
}

// Whatever the caller's placement, every ad event names the network "IronSource" and the
// placement by ad type.
struct ProductCase {
    const char* name;
    std::function<void(AdWorld&)> act;
    std::vector<std::string> events;
};
class ProductReports : public ::testing::TestWithParam<ProductCase> {};
TEST_P(ProductReports, NameTheNetworkAndThePlacementOfTheAdType) {
    AdWorld w;
    GetParam().act(w);
    EXPECT_EQ(ProductAdEvents(w), GetParam().events);
}
INSTANTIATE_TEST_SUITE_P(
    Notifications, ProductReports,
    ::testing::Values(
        ProductCase{"RewardedWatched",
                    [](AdWorld& w) {
                        w.Show(AdKind::Rewarded, "get_gift");
                        w.Seconds(6);
                    },
                    {"reward_received/rewarded_video/IronSource/reward", "show/rewarded_video/IronSource/reward"}},
        ProductCase{"RewardedClicked",
                    [](AdWorld& w) {
                        w.Show(AdKind::Rewarded, "get_gift");
                        // Raised by hand on the network's own event. No frame has run since the
                        // request, and only the click is expected: the "show" event is not written
                        // at the start of a show.
                        w.network().rewarded.clicked.Invoke("unit");
                    },
                    {"clicked/rewarded_video/IronSource/reward"}},
        ProductCase{"RewardedDisplayFailed",
                    [](AdWorld& w) {
                        w.network().ScriptNext(AdKind::Rewarded, AdOutcome::DisplayFail);
                        w.Show(AdKind::Rewarded, "get_gift");
                        w.Seconds(1);
                    },
                    {"failed_show/rewarded_video/IronSource/reward"}},
        ProductCase{"InterstitialShown",
                    [](AdWorld& w) {
                        w.Show(AdKind::Interstitial, "win");
                        // Lets the 3 s interstitial run to its close, by which time its "show"
                        // event has been written.
                        w.Seconds(4);
                    },
                    {"show/interstitial/IronSource/interstitial"}},
        ProductCase{"InterstitialClicked",
                    [](AdWorld& w) {
                        w.Show(AdKind::Interstitial, "win");
                        w.network().interstitial.clicked.Invoke("unit");
                    },
                    {"clicked/interstitial/IronSource/interstitial"}},
        ProductCase{"BannerClickedAndFailed",
                    [](AdWorld& w) {
                        w.ads->ShowBanner("down_banner");
                        w.network().banner.clicked.Invoke("unit");
                        // Showing the banner adds no product event of its own, so the list holds
                        // just the two raised here.
                        w.network().banner.loadFailed.Invoke("unit", 3);
                    },
                    {"clicked/banner/IronSource/banner", "failed_show/banner/IronSource/banner"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The rewarded show's duration is the time the video was on screen while the game ran: the
// timer "reward" stops while the application is paused and goes on when it resumes.
TEST(AppLovinAdSystem, RewardedShowDurationLeavesOutTheTimeTheGameWasPaused) {
    struct PauseCase {
        const char* name;
        bool pause;
        std::int64_t durationMs;
    };
    // The simulated video goes on during the pause. Paused from second 1 to second 3 of its 4 s,
    // it leaves 1 s before and 1 s after, hence 2000 ms.
    for (PauseCase c : {PauseCase{"NoPause", false, 4000}, PauseCase{"PausedForTwoSeconds", true, 2000}}) {
        SCOPED_TRACE(c.name);
        AdWorld w;  // videos of 4 s
        w.Show(AdKind::Rewarded, "get_gift");
        w.Seconds(1);
        if (c.pause) w.f.engine.world().SendApplicationPause(true);
        w.Seconds(2);
        if (c.pause) w.f.engine.world().SendApplicationPause(false);
        w.Seconds(3);
        ASSERT_EQ(w.listener.calls, (std::vector<std::string>{"finished(0,AdSystem)", "closed(true)"}));
        // Stays at -1 when no "show" event is found, which is far outside the tolerance and fails
        // the check.
        std::int64_t duration = -1;
        for (auto& e : w.layers->journal().entries())
            if (e.sdk == "product" && e.kind == "ad" && e.name == "show") duration = e.params.value("duration", -1);
        // The margin is a little more than one frame of 50 ms, the step at which the end of the
        // video is noticed.
        EXPECT_NEAR(static_cast<double>(duration), static_cast<double>(c.durationMs), 60.0);
    }
}

TEST(DummyAdSystem, ServesEverythingAtOnceAndRefusesInterstitialsWhenDisabled) {
    enginetest::LogCapture log;
    ServicesWorld w;
    auto& ads = w.f.Make("Dummy").AddComponent<DummyAdSystem>();
    Listener listener;
    ads.Init();
    EXPECT_TRUE(log.Contains("DUMMYADS: Инициализация завершена"));
    EXPECT_TRUE(ads.rewardVideoIsLoaded());
    std::vector<bool> answers;
    ads.SetRewardedVideoCallbacks(&listener);
    ads.ShowRewardedVideo([&](bool b) { answers.push_back(b); }, "get_gift");
    // All three calls arrive within the request, with no frame in between, and the dummy also
    // sends "shown", which the shows on the simulated network do not.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"shown", "finished(1,coins)", "closed(true)"}));
    ads.SetInterstitialCallbacks(&listener);
    ads.ShowInterstetial([&](bool b) { answers.push_back(b); }, "win");  // not set up: disabled
    // Null channels are accepted; the call itself is what enables interstitials.
    ads.SetupAudioSystem(nullptr, nullptr);
    ads.ShowInterstetial([&](bool b) { answers.push_back(b); }, "win");
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(listener.calls.back(), "iclosed");
    EXPECT_EQ(ads.GetRewardParameters(), (std::pair<std::string, double>{"coins", 1.0}));
    // The dummy writes to neither the publisher's nor the product's reports.
    EXPECT_TRUE(w.layers->journal().entries().empty());
}

// The reports' connection field is the last connection probe's answer, not a constant.
class ReportedConnection : public ::testing::TestWithParam<bool> {};
TEST_P(ReportedConnection, IsTheLastProbesAnswer) {
    AdWorld w;
    // A static flag shared by the whole process, so it is set to true again once the show is over
    // and does not leak into later tests.
    RequireInternetWindowController::isOnline = GetParam();
    w.network().ScriptNext(AdKind::Rewarded, AdOutcome::Finish);
    w.Show(AdKind::Rewarded, "get_coin_win");
    w.Seconds(6);
    RequireInternetWindowController::isOnline = true;
    int reports = 0;
    for (auto& e : w.layers->journal().entries())
        if (e.sdk == "publisher" && e.name.starts_with("video_ads_")) {
            ++reports;
            // The fallback is the opposite of the expected answer, so a report without the field
            // fails too.
            EXPECT_EQ(e.params.value("connection", !GetParam()), GetParam()) << e.name;
        }
    // Without this check the loop would pass when no report had been written at all.
    EXPECT_GT(reports, 0);
}
INSTANTIATE_TEST_SUITE_P(Probe, ReportedConnection, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Online" : "Offline"; });

}  // namespace
