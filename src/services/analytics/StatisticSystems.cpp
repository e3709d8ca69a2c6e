/*
 * Passes game events to the log, the product analytics or the install attribution, each behind the
 * same interface. Product analytics flattens an event and its parameters into one id string, while
 * attribution keeps them as a key-value map. Level results become progression events in the first
 * and plainly named events in the second.
 */
#include "services/analytics/StatisticSystems.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/sdk/Sdk.h"
#include "platform/settings/BuildSettings.h"

using Framework::Managers::Statistics::EventParams;

void SS_DummyAnalytics::Init() { engine::Log::Debug("DUMMY ANALYTICS: Инициализация"); }

void SS_GameAnalytics::Init() { sdk::ProductAnalytics().Initialize(); }

// "7" becomes "07", while "12" and an empty value are unchanged. The test is on length alone, so a
// single letter is padded too.
std::string SS_GameAnalytics::GetNumber(const std::string& value) { return value.size() == 1 ? "0" + value : value; }

std::string SS_GameAnalytics::DesignEventId(const std::string& eventName, const std::optional<EventParams>& eventParams) {
    // Nothing separates the name from the first key or a key from its value: "Buy" with item=5 and
    // count=12 gives "Buyitem05:count12".
    std::string suffix;
    if (eventParams) {
        bool first = true;
        for (const auto& [key, value] : *eventParams) {
            if (!first) suffix += ":";
            first = false;
            suffix += key + GetNumber(value);
        }
    }
    return eventName + suffix;
}

void SS_GameAnalytics::SendEvent(const std::string& eventName, const std::optional<EventParams>& eventParams) {
    engine::Log::Debug("GA " + eventName);
    sdk::ProductAnalytics().AddDesignEvent(DesignEventId(eventName, eventParams));
}

void SS_GameAnalytics::SendLevelWinEvent(int levelNumb) {
    // Level 7 is sent as "Level 7"; the status, not the name, tells a win from a loss.
    sdk::ProductAnalytics().AddProgressionEvent(sdk::ProgressionStatus::Complete, "Level " + std::to_string(levelNumb));
}

void SS_GameAnalytics::SendLevelLooseEvent(int levelNumb) {
    sdk::ProductAnalytics().AddProgressionEvent(sdk::ProgressionStatus::Fail, "Level " + std::to_string(levelNumb));
}

namespace Framework::Managers::Statistics {

// Copies both values once, so later changes to the settings do not reach this object.
SS_AppsFlyerAnalytics::SS_AppsFlyerAnalytics() {
    const engine::BuildSettings& settings = engine::BuildSettings::Current();
    devKey = settings.GetString("devKey");
    appId = settings.GetString("appId");
}

void SS_AppsFlyerAnalytics::Init() {
    sdk::IInstallAttribution& attribution = sdk::InstallAttribution();
    attribution.Initialize(devKey, appId);
    attribution.Start();
}

void SS_AppsFlyerAnalytics::SendEvent(const std::string& eventName, const std::optional<EventParams>& eventParams) {
    engine::Log::Debug("AF " + eventName);
    std::optional<std::map<std::string, std::string>> params;
    // Missing parameters stay missing, whereas an empty set becomes an empty map. The map orders
    // the entries by key.
    if (eventParams) params.emplace(eventParams->begin(), eventParams->end());
    sdk::InstallAttribution().SendEvent(eventName, params);
}

void SS_AppsFlyerAnalytics::SendLevelWinEvent(int levelNumb) {
    // The result is part of the event name here, as in "Level 7 Completed", and no parameters are
    // sent.
    SendEvent("Level " + std::to_string(levelNumb) + " Completed", std::nullopt);
}

void SS_AppsFlyerAnalytics::SendLevelLooseEvent(int levelNumb) {
    SendEvent("Level " + std::to_string(levelNumb) + " Failed", std::nullopt);
}

}  // namespace Framework::Managers::Statistics
