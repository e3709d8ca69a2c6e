// The desktop ad network: behaves like a mediation SDK (initialisation and loads take time, loads
// fail by a rate, a full-screen ad stays on screen for its length) without any network, and lets
// tests decide the next answer of each ad kind.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/sdk/AdNetwork.h"

namespace sdk {

struct SimulatedAdConfig {
    float initDelay = 0.5f;           // seconds from Initialize to the initialised notification
    float loadDelay = 1.0f;           // seconds from a load request to its answer
    double fillRate = 1.0;            // share of loads that succeed
    double displayFailRate = 0.0;     // share of shows that fail to display
    float interstitialLength = 5.0f;  // seconds an interstitial stays on screen
    float rewardedLength = 10.0f;     // seconds a rewarded video plays to its reward
    float closeEarlyAfter = 2.0f;     // when a scripted early close happens, in seconds
    std::uint32_t seed = 1;
};

// What the next request of a kind meets. NotReady acts at once: the loaded ad (if any) is
// withdrawn and reported as a failed load, or the load under way fails.
// NoAnswer: the show starts and no notification ever follows (a hung SDK), for tests.
enum class AdOutcome { Finish, CloseEarly, Shown, NotReady, DisplayFail, NoAnswer };

// "rewarded finish", "interstitial display-fail", ... as the scenario language writes them.
std::optional<std::pair<AdKind, AdOutcome>> ParseAdScript(std::string_view kind, std::string_view outcome);
// The other way round: "rewarded finish" for {Rewarded, Finish}.
std::string AdScriptText(AdKind kind, AdOutcome outcome);

// A full-screen ad on screen, for a front end to draw with its countdown and close button.
struct AdCard {
    bool visible = false;
    AdKind kind = AdKind::Interstitial;
    std::string placement;
    float length = 0;
    float remaining = 0;
};

class SimulatedAdNetwork : public IAdNetwork, public engine::IEngineSystem {
public:
    explicit SimulatedAdNetwork(SimulatedAdConfig config = {});
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    // The newest network alive (the one the host installed).
    static SimulatedAdNetwork& Current();
    static bool HasCurrent();

    void SetSdkKey(std::string key) override { keySet_ = !key.empty(); }
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void LoadInterstitial(const std::string& adUnitId) override { Load(interstitialUnit_, adUnitId); }
    bool IsInterstitialReady(const std::string&) const override { return interstitialUnit_.ready; }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;
    void LoadRewarded(const std::string& adUnitId) override { Load(rewardedUnit_, adUnitId); }
    bool IsRewardedReady(const std::string&) const override { return rewardedUnit_.ready; }
    void ShowRewarded(const std::string& adUnitId, const std::string& placement) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    // Decides what the next request of `kind` meets (queued: several calls script several shows).
    void ScriptNext(AdKind kind, AdOutcome outcome);
    // Each scripted answer and each close press on a showing ad, for a session recorder.
    engine::Event<AdKind, AdOutcome> scripted;
    engine::Event<> closePressed;
    // Changes the share of successful loads of one kind from now on.
    void SetFillRate(AdKind kind, double rate) { Unit(kind).fillRate = rate; }

    // Moves the network's clock on and delivers what has become due. The engine drives it with
    // the unscaled frame time, so ads play on while the game's time scale is 0.
    void Advance(float seconds);
    void BeforeUpdate() override;

    // The player's close button on the ad card: a rewarded video closed before its end earns nothing.
    void PressClose();
    const AdCard& card() const { return card_; }
    engine::Event<> cardChanged;

    bool bannerCreated() const { return bannerCreated_; }
    bool bannerVisible() const { return bannerVisible_; }
    AdColor bannerColor() const { return bannerColor_; }
    bool keySet() const { return keySet_; }
    int loadRequests(AdKind kind) const { return Unit(kind).loadRequests; }
    int showRequests(AdKind kind) const { return Unit(kind).showRequests; }
    double now() const { return now_; }

private:
    struct AdUnit {
        AdKind kind;
        FullScreenAdNotifications* notify;
        std::string id;
        bool ready = false;
        bool loading = false;
        bool failNextLoad = false;
        double fillRate = 1.0;
        std::deque<AdOutcome> script;
        int loadRequests = 0;
        int showRequests = 0;
    };
    const AdUnit& Unit(AdKind kind) const { return kind == AdKind::Rewarded ? rewardedUnit_ : interstitialUnit_; }
    AdUnit& Unit(AdKind kind) { return kind == AdKind::Rewarded ? rewardedUnit_ : interstitialUnit_; }
    void Load(AdUnit& unit, const std::string& adUnitId);
    void Show(AdUnit& unit, const std::string& adUnitId, const std::string& placement);
    void EndShow(bool rewarded);
    void Post(double at, std::function<void()> call);
    bool Chance(double rate);

    struct Pending {
        double at;
        std::uint64_t order;
        std::function<void()> call;
    };
    SimulatedAdConfig config_;
    std::mt19937 random_;
    double now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Pending> pending_;
    bool keySet_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
    AdUnit interstitialUnit_;
    AdUnit rewardedUnit_;
    AdCard card_;
    AdUnit* showing_ = nullptr;
    std::string showingId_;
    std::uint64_t showSerial_ = 0;
    bool bannerCreated_ = false;
    bool bannerVisible_ = false;
    AdColor bannerColor_;
    SimulatedAdNetwork* previous_ = nullptr;
};

}  // namespace sdk
