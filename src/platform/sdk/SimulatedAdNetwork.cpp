/*
 * Simulates loading and showing ads on a clock of its own. Requests change a unit's state and
 * queue their results with Post; Advance then moves the clock and runs what is due, so load and
 * show results do not arrive inside the request itself. A unit goes from loading to ready to
 * showing, and both full-screen units share showing_, so one ad at most is on screen. Scripted
 * outcomes take the place of chance, and showSerial_ lets a queued end recognise that its show is
 * already over.
 */
#include "platform/sdk/SimulatedAdNetwork.h"

#include <algorithm>
#include <stdexcept>

#include "platform/time/Time.h"

namespace sdk {
namespace {
SimulatedAdNetwork* current = nullptr;
}

IAdNetwork::~IAdNetwork() = default;

// Outcomes are checked against the kind: "finish" with "interstitial" gives nullopt, as does
// "shown" with "rewarded".
std::optional<std::pair<AdKind, AdOutcome>> ParseAdScript(std::string_view kind, std::string_view outcome) {
    if (kind == "rewarded") {
        if (outcome == "finish") return std::pair{AdKind::Rewarded, AdOutcome::Finish};
        if (outcome == "close-early") return std::pair{AdKind::Rewarded, AdOutcome::CloseEarly};
        if (outcome == "not-ready") return std::pair{AdKind::Rewarded, AdOutcome::NotReady};
        if (outcome == "display-fail") return std::pair{AdKind::Rewarded, AdOutcome::DisplayFail};
    } else if (kind == "interstitial") {
        if (outcome == "shown") return std::pair{AdKind::Interstitial, AdOutcome::Shown};
        if (outcome == "not-ready") return std::pair{AdKind::Interstitial, AdOutcome::NotReady};
        if (outcome == "display-fail") return std::pair{AdKind::Interstitial, AdOutcome::DisplayFail};
    }
    return std::nullopt;
}

std::string AdScriptText(AdKind kind, AdOutcome outcome) {
    std::string text = kind == AdKind::Rewarded ? "rewarded " : "interstitial ";
    switch (outcome) {
        case AdOutcome::Finish: return text + "finish";
        case AdOutcome::CloseEarly: return text + "close-early";
        case AdOutcome::Shown: return text + "shown";
        case AdOutcome::NotReady: return text + "not-ready";
        case AdOutcome::DisplayFail: return text + "display-fail";
        case AdOutcome::NoAnswer: break;
    }
    return text + "no-answer";
}

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdConfig config)
    : config_(config), random_(config.seed),
      interstitialUnit_{AdKind::Interstitial, &interstitial, {}},
      rewardedUnit_{AdKind::Rewarded, &rewarded, {}} {
    interstitialUnit_.fillRate = rewardedUnit_.fillRate = config.fillRate;
    // Networks nest, and the destructor restores the previous one, so the newest must be destroyed
    // first.
    previous_ = current;
    current = this;
}

SimulatedAdNetwork::~SimulatedAdNetwork() { current = previous_; }

SimulatedAdNetwork& SimulatedAdNetwork::Current() {
    if (!current) throw std::logic_error("no simulated ad network is running");
    return *current;
}
bool SimulatedAdNetwork::HasCurrent() { return current != nullptr; }

// Rates at or beyond 0 and 1 are answered without a draw, so they do not shift the seeded random
// sequence.
bool SimulatedAdNetwork::Chance(double rate) {
    if (rate >= 1.0) return true;
    if (rate <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < rate;
}

// The order number keeps calls with equal times in the order they were posted.
void SimulatedAdNetwork::Post(double at, std::function<void()> call) {
    pending_.push_back({at, nextOrder_++, std::move(call)});
}

void SimulatedAdNetwork::Initialize() {
    if (initializing_ || initialized_) return;
    initializing_ = true;
    Post(now_ + config_.initDelay, [this] {
        initialized_ = true;
        initialized.Invoke();
    });
}

// An early request or an ad already held is answered at the current time; a real load is answered
// after loadDelay.
void SimulatedAdNetwork::Load(AdUnit& unit, const std::string& adUnitId) {
    ++unit.loadRequests;
    unit.id = adUnitId;
    if (!initialized_) {
        Post(now_, [&unit, adUnitId] { unit.notify->loadFailed.Invoke(adUnitId, kNotInitialized); });
        return;
    }
    if (unit.ready) {
        Post(now_, [&unit, adUnitId] { unit.notify->loaded.Invoke(adUnitId); });
        return;
    }
    // A request during a load gets no answer of its own; the load under way reports the id it
    // began with.
    if (unit.loading) return;
    unit.loading = true;
    Post(now_ + config_.loadDelay, [this, &unit, adUnitId] {
        unit.loading = false;
        // A forced miss skips the random draw, and the flag lasts for one load only.
        bool fill = !unit.failNextLoad && Chance(unit.fillRate);
        unit.failNextLoad = false;
        if (fill) {
            unit.ready = true;
            unit.notify->loaded.Invoke(adUnitId);
        } else {
            unit.notify->loadFailed.Invoke(adUnitId, kNoFill);
        }
    });
}

void SimulatedAdNetwork::ScriptNext(AdKind kind, AdOutcome outcome) {
    if (kind == AdKind::Banner) throw std::invalid_argument("banners take no scripted answers");
    scripted(kind, outcome);
    AdUnit& unit = Unit(kind);
    // NotReady concerns loading, so it acts on the unit at once; other outcomes wait in the
    // script, and each is used up by one accepted show.
    if (outcome != AdOutcome::NotReady) {
        unit.script.push_back(outcome);
        return;
    }
    if (unit.ready) {
        // A withdrawn ad is reported like a load that found no fill, so the app loads again.
        unit.ready = false;
        std::string id = unit.id;
        Post(now_, [&unit, id] { unit.notify->loadFailed.Invoke(id, kNoFill); });
    } else {
        unit.failNextLoad = true;
    }
}

void SimulatedAdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(interstitialUnit_, adUnitId, placement);
}

void SimulatedAdNetwork::ShowRewarded(const std::string& adUnitId, const std::string& placement) {
    Show(rewardedUnit_, adUnitId, placement);
}

void SimulatedAdNetwork::Show(AdUnit& unit, const std::string& adUnitId, const std::string& placement) {
    ++unit.showRequests;
    // A show refused here uses up neither the loaded ad nor a scripted outcome.
    if (!unit.ready || showing_) {
        Post(now_, [&unit, adUnitId] { unit.notify->displayFailed.Invoke(adUnitId, kNothingToShow); });
        return;
    }
    // The ad is spent from here on, even if display fails or no answer comes, so another load is
    // needed before the next show.
    unit.ready = false;
    AdOutcome outcome = unit.kind == AdKind::Rewarded ? AdOutcome::Finish : AdOutcome::Shown;
    if (!unit.script.empty()) {
        outcome = unit.script.front();
        unit.script.pop_front();
    } else if (Chance(config_.displayFailRate)) {
        outcome = AdOutcome::DisplayFail;
    }
    if (outcome == AdOutcome::NoAnswer) return;
    if (outcome == AdOutcome::DisplayFail) {
        Post(now_, [&unit, adUnitId] { unit.notify->displayFailed.Invoke(adUnitId, kDisplayFailed); });
        return;
    }
    float length = unit.kind == AdKind::Rewarded ? config_.rewardedLength : config_.interstitialLength;
    showing_ = &unit;
    showingId_ = adUnitId;
    std::uint64_t serial = ++showSerial_;
    card_ = AdCard{true, unit.kind, placement, length, length};
    cardChanged.Invoke();
    Post(now_, [&unit, adUnitId] { unit.notify->displayed.Invoke(adUnitId); });
    bool early = outcome == AdOutcome::CloseEarly;
    // With length 30 and closeEarlyAfter 5, an early close ends the show after 5 seconds without a
    // reward; with length 3 it ends after 3.
    float end = early ? std::min(config_.closeEarlyAfter, length) : length;
    bool reward = unit.kind == AdKind::Rewarded && !early;
    Post(now_ + end, [this, serial, reward] {
        if (serial == showSerial_ && showing_) EndShow(reward);
    });
}

// State is cleared and the id copied before listeners run, since a listener may start another show
// and overwrite both. Raising the serial makes any end still queued for this show do nothing. The
// reward comes before hidden.
void SimulatedAdNetwork::EndShow(bool reward) {
    AdUnit& unit = *showing_;
    std::string id = showingId_;
    showing_ = nullptr;
    ++showSerial_;
    card_.visible = false;
    card_.remaining = 0;
    cardChanged.Invoke();
    if (reward && unit.kind == AdKind::Rewarded) rewarded.rewardReceived.Invoke(id, "reward", 1.0);
    unit.notify->hidden.Invoke(id);
}

void SimulatedAdNetwork::PressClose() {
    if (!showing_) return;
    closePressed();
    // The player's close is an input, delivered like every other notification on the clock.
    std::uint64_t serial = showSerial_;
    // Closing this way gives no reward. The show's timed end stays queued but later finds a
    // different serial.
    Post(now_, [this, serial] {
        if (serial == showSerial_ && showing_) EndShow(false);
    });
}

void SimulatedAdNetwork::CreateBanner(const std::string&, BannerPosition) { bannerCreated_ = true; }
void SimulatedAdNetwork::SetBannerBackgroundColor(const std::string&, AdColor color) { bannerColor_ = color; }
void SimulatedAdNetwork::ShowBanner(const std::string& adUnitId) {
    // Showing a banner that was not created fails through the queue; a created one just becomes
    // visible, with no notification.
    if (!bannerCreated_) {
        Post(now_, [this, adUnitId] { banner.loadFailed.Invoke(adUnitId, kNothingToShow); });
        return;
    }
    bannerVisible_ = true;
}
void SimulatedAdNetwork::HideBanner(const std::string&) { bannerVisible_ = false; }

void SimulatedAdNetwork::Advance(float seconds) {
    now_ += std::max(0.0f, seconds);
    if (showing_) card_.remaining = std::max(0.0f, card_.remaining - seconds);
    // The earliest due call runs first, and the search restarts each time because a call may add
    // to pending_. The small tolerance absorbs rounding in the summed clock. now_ already stands
    // at the end of the step, so new delays count from there: in a step from 0 to 1, a call due at
    // 0.2 that posts a 0.5 delay makes it due at 1.5, not 0.7.
    while (true) {
        auto due = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if (it->at <= now_ + 1e-9 && (due == pending_.end() || it->at < due->at ||
                                          (it->at == due->at && it->order < due->order)))
                due = it;
        if (due == pending_.end()) break;
        // The call is moved out and its entry erased first, because posting from inside it can
        // invalidate the iterator.
        auto call = std::move(due->call);
        pending_.erase(due);
        call();  // may post more, due now or later
    }
}

// Unscaled time drives the clock, so slowing or stopping scaled game time does not hold up an ad.
void SimulatedAdNetwork::BeforeUpdate() { Advance(engine::Time::unscaledDeltaTime()); }

}  // namespace sdk
