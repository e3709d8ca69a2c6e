/*
 * Keeps one pointer to the newest DesktopSdk, through which the free accessor functions reach its
 * layers. DesktopSdkOptionsFrom turns build settings into options, and the constructor builds the
 * layers from them, with the analytics and review layers sharing one journal. Three layers also
 * join the engine's systems, and the destructor takes them out again before the previous set is
 * put back.
 */
#include "platform/sdk/Sdk.h"

#include <stdexcept>

#include "platform/settings/BuildSettings.h"

namespace sdk {
namespace {
DesktopSdk* current = nullptr;

DesktopSdk& Need() {
    if (!current) throw std::logic_error("no SDK layers are installed");
    return *current;
}
}  // namespace

IAdNetwork& AdNetwork() { return Need().ads(); }
IProductAnalytics& ProductAnalytics() { return Need().product(); }
IInstallAttribution& InstallAttribution() { return Need().attribution(); }
IPublisherAnalytics& PublisherAnalytics() { return Need().publisher(); }
IStoreReview& StoreReview() { return Need().review(); }
IPushMessages& PushMessages() { return Need().push(); }
bool Installed() { return current != nullptr; }

// A setting that is absent leaves the option's default alone, while an unknown review answer or
// push status throws instead of falling back to it.
DesktopSdkOptions DesktopSdkOptionsFrom(const engine::BuildSettings& settings, std::filesystem::path dataDir) {
    DesktopSdkOptions o;
    o.dataDir = std::move(dataDir);
    auto f = [&](const char* name, auto& target) {
        if (settings.Find(name)) target = static_cast<std::remove_reference_t<decltype(target)>>(settings.GetFloat(name));
    };
    f("adSimInitDelay", o.ads.initDelay);
    f("adSimLoadDelay", o.ads.loadDelay);
    f("adSimFillRate", o.ads.fillRate);
    f("adSimDisplayFailRate", o.ads.displayFailRate);
    f("adSimInterstitialLength", o.ads.interstitialLength);
    f("adSimRewardedLength", o.ads.rewardedLength);
    f("adSimCloseEarlyAfter", o.ads.closeEarlyAfter);
    if (settings.Find("adSimSeed")) o.ads.seed = static_cast<std::uint32_t>(settings.GetInt("adSimSeed"));
    if (settings.Find("abTestId")) o.abTestId = settings.GetString("abTestId");
    if (settings.Find("abVariantId")) o.abVariantId = settings.GetString("abVariantId");
    if (settings.Find("storeReviewAnswer")) {
        auto answer = ParseStoreReviewAnswer(settings.GetString("storeReviewAnswer"));
        if (!answer) throw std::invalid_argument("storeReviewAnswer must be rate, dismiss or unavailable");
        o.reviewAnswer = *answer;
    }
    if (settings.Find("pushDependencyStatus")) {
        auto status = ParsePushDependencyStatus(settings.GetString("pushDependencyStatus"));
        if (!status) throw std::invalid_argument("pushDependencyStatus is not a dependency status");
        o.pushStatus = *status;
    }
    if (settings.Find("pushRegistrationToken")) o.pushToken = settings.GetString("pushRegistrationToken");
    return o;
}

// Members are built in the order the class declares them, so journal_ exists before the layers
// that are given it, and product_ before remoteAb_. Destruction runs backwards: remoteAb_ cancels
// its request while product_ is still alive. Only the push token is moved out, because dataDir and
// the A/B ids are read again further down the list.
DesktopSdk::DesktopSdk(DesktopSdkOptions options)
    : journal_(options.dataDir.empty() ? std::filesystem::path() : EventJournal::FileIn(options.dataDir)),
      ads_(options.ads),
      product_(journal_, options.abTestId, options.abVariantId),
      attribution_(journal_),
      publisher_(journal_),
      review_(journal_, options.dataDir.empty() ? std::filesystem::path() : options.dataDir / "store-review.json",
              options.reviewAnswer, options.reviewClock),
      push_(options.pushStatus, std::move(options.pushToken)),
      remoteAb_(product_, options.dataDir, AbAssignment{options.abTestId, options.abVariantId}) {
    if (engine::Engine::HasCurrent()) {
        engine_ = &engine::Engine::Current();
        engine_->AddSystem(&ads_);
        engine_->AddSystem(&review_);
        engine_->AddSystem(&push_);
    }
    // Sets nest like a stack, so they must end newest first; otherwise previous_ could name a set
    // that is already gone.
    previous_ = current;
    current = this;
}

DesktopSdk::~DesktopSdk() {
    // The engine is compared by address before it is used, so an engine that is no longer current
    // is not touched.
    if (engine_ && engine::Engine::HasCurrent() && &engine::Engine::Current() == engine_) {
        engine_->RemoveSystem(&push_);
        engine_->RemoveSystem(&review_);
        engine_->RemoveSystem(&ads_);
    }
    current = previous_;
}

DesktopSdk& DesktopSdk::Current() { return Need(); }
bool DesktopSdk::HasCurrent() { return current != nullptr; }

}  // namespace sdk
