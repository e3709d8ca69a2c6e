// The three statistic systems the game registers: a logging stand-in, the product analytics and
// the install attribution.
#pragma once

#include <string>

#include "framework/Statistics/IStatisticSystem.h"

class SS_DummyAnalytics : public Framework::Managers::Statistics::IStatisticSystem {
public:
    void Init() override;
    std::string GetCategory() override { return categoryId; }
    void SendEvent(const std::string&, const std::optional<Framework::Managers::Statistics::EventParams>&) override {}
    void SendLevelWinEvent(int) override {}
    void SendLevelLooseEvent(int) override {}
    void OnAppPause(bool) override {}
    void OnAppFocus(bool) override {}

    std::string categoryId = "all";
};

class SS_GameAnalytics : public Framework::Managers::Statistics::IStatisticSystem {
public:
    void Init() override;
    std::string GetCategory() override { return categoryId; }
    void SendEvent(const std::string& eventName,
                   const std::optional<Framework::Managers::Statistics::EventParams>& eventParams) override;
    void SendLevelWinEvent(int levelNumb) override;
    void SendLevelLooseEvent(int levelNumb) override;
    void OnAppPause(bool) override {}
    void OnAppFocus(bool) override {}

    // A one-character value gets a "0" in front; others stay as they are.
    static std::string GetNumber(const std::string& value);
    // The design event id: the name, then key and padded value of each parameter joined by ":".
    static std::string DesignEventId(const std::string& eventName,
                                     const std::optional<Framework::Managers::Statistics::EventParams>& eventParams);

    std::string categoryId = "all";
};

namespace Framework::Managers::Statistics {

class SS_AppsFlyerAnalytics : public IStatisticSystem {
public:
    // The developer key and the store id from the build settings ("devKey", "appId").
    SS_AppsFlyerAnalytics();
    SS_AppsFlyerAnalytics(std::string devKey, std::string appId) : devKey(std::move(devKey)), appId(std::move(appId)) {}

    void Init() override;
    std::string GetCategory() override { return categoryId; }
    void SendEvent(const std::string& eventName, const std::optional<EventParams>& eventParams) override;
    void SendLevelWinEvent(int levelNumb) override;
    void SendLevelLooseEvent(int levelNumb) override;
    void OnAppPause(bool) override {}
    void OnAppFocus(bool) override {}

    std::string devKey;
    std::string appId;
    std::string categoryId = "mark";
};

}  // namespace Framework::Managers::Statistics
