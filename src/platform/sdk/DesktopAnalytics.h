// The desktop analytics back-ends: each report goes to the event journal, nowhere else.
#pragma once

#include <map>
#include <string>

#include "platform/sdk/EventJournal.h"
#include "platform/sdk/InstallAttribution.h"
#include "platform/sdk/ProductAnalytics.h"
#include "platform/sdk/PublisherAnalytics.h"

namespace sdk {

// Game time for journal entries and timers: the engine's clock when one runs, else 0.
double JournalTime();
// The clock of the timers, kept apart from the one that stamps journal entries; times from the two
// should not be subtracted from each other.
double UnscaledNow();

// Holds a reference to the journal, which must outlive it. Reports and timers work whether or not
// Initialize has run, since that call only sets a flag.
class DesktopProductAnalytics : public IProductAnalytics {
public:
    DesktopProductAnalytics(EventJournal& journal, std::string abTestId, std::string abVariantId);

    void Initialize() override;
    void AddDesignEvent(const std::string& eventId) override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void AddAdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement) override;
    void AddAdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement,
                    std::int64_t durationMs) override;
    void StartTimer(const std::string& name) override;
    void PauseTimer(const std::string& name) override;
    void ResumeTimer(const std::string& name) override;
    std::int64_t StopTimer(const std::string& name) override;
    std::string GetABTestingId() const override { return abTestId_; }
    std::string GetABTestingVariantId() const override { return abVariantId_; }

    // Remote configuration has arrived: the test and variant change and listeners hear of it.
    void ApplyRemoteConfiguration(std::string abTestId, std::string abVariantId);
    bool initialized() const { return initialized_; }

private:
    // `durationMs` is read during the call and not kept, so it may point to a local or a
    // parameter.
    void AdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement,
                 const std::int64_t* durationMs);
    // The time so far is `accumulated`, plus now minus `since` while running. `since` has no
    // meaning while the timer is paused, and ResumeTimer sets it anew.
    struct Timer {
        double accumulated = 0;
        double since = 0;
        bool running = false;
    };
    EventJournal& journal_;
    std::string abTestId_, abVariantId_;
    // Keyed by the caller's name; an entry stays from StartTimer until StopTimer, paused or not.
    std::map<std::string, Timer> timers_;
    bool initialized_ = false;
};

class DesktopInstallAttribution : public IInstallAttribution {
public:
    explicit DesktopInstallAttribution(EventJournal& journal) : journal_(journal) {}
    void Initialize(const std::string& devKey, const std::string& appId) override;
    void Start() override { started_ = true; }
    void SendEvent(const std::string& name, const std::optional<std::map<std::string, std::string>>& params) override;

    // Derived from the key and not from a flag, so Initialize with an empty key leaves this false.
    bool initialized() const { return !devKey_.empty(); }
    // Only records that Start was called; SendEvent does not look at it.
    bool started() const { return started_; }
    const std::string& appId() const { return appId_; }

private:
    EventJournal& journal_;
    std::string devKey_, appId_;
    bool started_ = false;
};

class DesktopPublisherAnalytics : public IPublisherAnalytics {
public:
    explicit DesktopPublisherAnalytics(EventJournal& journal) : journal_(journal) {}
    void ReportEvent(const std::string& name, const OrderedParams& params) override;
    // Events are already in the journal when they are reported, so sending means syncing it. The
    // counter goes up on every call, even with nothing new reported.
    void SendEventsBuffer() override { journal_.Sync(); ++sends_; }
    int sends() const { return sends_; }

private:
    EventJournal& journal_;
    int sends_ = 0;
};

}  // namespace sdk
