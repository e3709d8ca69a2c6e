// A running engine with the desktop SDK layers, build settings, a fresh data dir with its
// preference store, and a scene container that supplies the publisher reporter.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../platform/core/TestSupport.h"
#include "../support/TempDir.h"
#include "framework/Frame/BaseMainContext.h"
#include "framework/Security/ProtectionSettings.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/sdk/Sdk.h"
#include "platform/settings/BuildSettings.h"
#include "services/analytics/TessalAnalytics.h"

namespace servicestest {

class TestContext : public Framework::BaseMainContext {
public:
    // The only binding the container gets from this context.
    void BindManagers() override { Container().BindNewComponent<TessalAnalytics>(); }
};

// Times in seconds, short enough for tests: set-up ends at 0.5 and the first load at 0.75, so one
// second after Init an ad can be ready.
inline sdk::SimulatedAdConfig FastAds() {
    sdk::SimulatedAdConfig c;
    c.initDelay = 0.5f;
    c.loadDelay = 0.25f;
    c.interstitialLength = 3.0f;
    c.rewardedLength = 4.0f;
    c.closeEarlyAfter = 1.0f;
    return c;
}

// Members are destroyed in reverse order, so the temporary directory goes last, after the
// preference store whose file lies in it.
struct ServicesWorld {
    testsupport::TempDir dir;
    engine::BuildSettings settings = engine::BuildSettings::Load(engine::BuildSettings::DefaultFile());
    std::unique_ptr<engine::PrefsStore> prefs;
    enginetest::EngineFixture f;
    std::unique_ptr<sdk::DesktopSdk> layers;

    explicit ServicesWorld(sdk::SimulatedAdConfig ads = FastAds()) {
        // The settings are made current before the store, the SDK layers and the context component
        // are created.
        engine::BuildSettings::SetCurrent(&settings);
        Framework::Security::ApplyProtectionSettings(settings);
        prefs = std::make_unique<engine::PrefsStore>(engine::PrefsStore::FileIn(dir.path()));
        sdk::DesktopSdkOptions options;
        options.dataDir = dir.path();
        options.ads = ads;
        layers = std::make_unique<sdk::DesktopSdk>(options);
        f.Make("Root").AddComponent<TestContext>();
    }
    ~ServicesWorld() {
        // The layers go while the engine still lives, and the current settings pointer is cleared
        // before the object it points to is destroyed.
        layers.reset();
        engine::BuildSettings::SetCurrent(nullptr);
    }
    sdk::SimulatedAdNetwork& network() { return layers->ads(); }
    // Runs frames of 0.05 s until `seconds` of unscaled time have passed.
    void Seconds(float seconds) { f.Frames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }

    // The publisher reports of one event name, as "placement/result".
    std::vector<std::string> Reports(const std::string& name) const {
        // Each entry also begins with the ad type, as in "rewarded/get_coin_win/success". A
        // missing parameter leaves its part empty.
        std::vector<std::string> out;
        for (auto& e : layers->journal().entries())
            if (e.sdk == "publisher" && e.name == name)
                out.push_back(e.params.value("ad_type", "") + "/" + e.params.value("placement", "") + "/" +
                              e.params.value("result", ""));
        return out;
    }
    std::size_t PublisherCount() const {
        std::size_t n = 0;
        // Adds 1 for each match, whatever the event's name.
        for (auto& e : layers->journal().entries()) n += e.sdk == "publisher";
        return n;
    }
};

}  // namespace servicestest
