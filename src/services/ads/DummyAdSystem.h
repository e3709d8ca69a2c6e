// An ad system without any SDK: every request is served at once and only logged.
#pragma once

#include "framework/Ads/BaseAdSystem.h"
#include "platform/scene/Fields.h"

class DummyAdSystem : public Framework::Managers::Ads::BaseAdSystem {
public:
    void Init() override;
    bool rewardVideoIsLoaded() override;
    void ShowInterstetial(IsLoadedCallback IsLoaded, std::string placement) override;
    void ShowRewardedVideo(IsLoadedCallback IsLoaded, std::string placement) override;
    std::pair<std::string, double> GetRewardParameters() override { return {"coins", 1.0}; }
    void ShowBanner(std::string placement) override;
    void HideBanner() override;

    static void Describe(engine::Fields<DummyAdSystem>&) {}
};
