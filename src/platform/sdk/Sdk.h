// The SDK layers the game reaches, and the desktop set of them that a host installs for its run.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/DesktopAnalytics.h"
#include "platform/sdk/DesktopPushMessages.h"
#include "platform/sdk/DesktopStoreReview.h"
#include "platform/sdk/EventJournal.h"
#include "platform/sdk/InstallAttribution.h"
#include "platform/sdk/ProductAnalytics.h"
#include "platform/sdk/PublisherAnalytics.h"
#include "platform/sdk/PushMessages.h"
#include "platform/sdk/RemoteAbAssignments.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/StoreReview.h"

namespace engine {
class BuildSettings;
}

namespace sdk {

// The installed layers; each throws std::logic_error when no set is installed.
IAdNetwork& AdNetwork();
IProductAnalytics& ProductAnalytics();
IInstallAttribution& InstallAttribution();
IPublisherAnalytics& PublisherAnalytics();
IStoreReview& StoreReview();
IPushMessages& PushMessages();
bool Installed();

struct DesktopSdkOptions {
    std::filesystem::path dataDir;  // empty: the journal and the review history stay in memory
    SimulatedAdConfig ads;
    std::string abTestId, abVariantId;
    StoreReviewAnswer reviewAnswer = StoreReviewAnswer::Dismiss;
    DesktopStoreReview::Clock reviewClock;
    PushDependencyStatus pushStatus = PushDependencyStatus::Available;
    std::string pushToken;  // empty: a fresh one for the run
};

// The simulated network's config, the A/B test and the review answer from the build settings
// (the "adSim*" settings, "abTestId", "abVariantId", "storeReviewAnswer"), and the push layer's
// ("pushDependencyStatus", "pushRegistrationToken").
DesktopSdkOptions DesktopSdkOptionsFrom(const engine::BuildSettings& settings, std::filesystem::path dataDir);

// Every layer's desktop implementation, installed while it lives (the newest set wins). It takes
// part in the frames of the engine that is current when it is made, and must die before it.
class DesktopSdk {
public:
    explicit DesktopSdk(DesktopSdkOptions options);
    ~DesktopSdk();
    DesktopSdk(const DesktopSdk&) = delete;
    DesktopSdk& operator=(const DesktopSdk&) = delete;

    static DesktopSdk& Current();
    static bool HasCurrent();

    EventJournal& journal() { return journal_; }
    SimulatedAdNetwork& ads() { return ads_; }
    DesktopProductAnalytics& product() { return product_; }
    DesktopInstallAttribution& attribution() { return attribution_; }
    DesktopPublisherAnalytics& publisher() { return publisher_; }
    DesktopStoreReview& review() { return review_; }
    DesktopPushMessages& push() { return push_; }
    // The content server's A/B answer: the kept one at once, a new one when it arrives.
    void FetchAbAssignment(const std::string& contentAddress) { remoteAb_.Start(contentAddress); }

private:
    EventJournal journal_;
    SimulatedAdNetwork ads_;
    DesktopProductAnalytics product_;
    DesktopInstallAttribution attribution_;
    DesktopPublisherAnalytics publisher_;
    DesktopStoreReview review_;
    DesktopPushMessages push_;
    RemoteAbAssignments remoteAb_;
    engine::Engine* engine_ = nullptr;
    DesktopSdk* previous_ = nullptr;
};

}  // namespace sdk
