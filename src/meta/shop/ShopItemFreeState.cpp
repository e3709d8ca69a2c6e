/*
 * Offers an element in exchange for a rewarded video. A press starts a video only if one is
 * loaded, with this object registered first as the listener; the finish callback then stores
 * ownership, wears the element and reports it. Each reference is checked on use, so a missing
 * service skips its own step.
 */
#include "meta/shop/ShopItemFreeState.h"

#include <optional>

#include <fmt/format.h>

#include "framework/Ads/BaseAdSystem.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "meta/costumes/CostumizationSystemController.h"
#include "meta/shop/ShopItemFlags.h"
#include "platform/prefs/PlayerPrefs.h"

void ShopItemFreeState::InjectFields(di::Injector& in) {
    in(costumizationSystemController);
    in(baseAdSystem);
    in(statisticSystemController);
}

void ShopItemFreeState::Send(const std::string& name, const char* category) {
    // A null category is sent as an absent one, not as an empty text.
    if (auto* s = statisticSystemController.get())
        s->SendEvent(name, std::nullopt, category ? std::optional<std::string>(category) : std::nullopt);
}

void ShopItemFreeState::OnPressed() {
    auto* ads = baseAdSystem.get();
    if (!ads || !ads->rewardVideoIsLoaded()) return;
    ads->SetRewardedVideoCallbacks(this);
    ads->ShowRewardedVideo(
        [this](bool loaded) {
            if (loaded) Send("REWARD START");
        },
        kRewardedPlacement);
}

void ShopItemFreeState::OnRewardedVideoFinished(double, std::string) {
    if (!element) return;
    const std::string& id = element->elementId;
    // Stored before Equip, so that anything reading the flag during the equip already finds the
    // element owned.
    engine::PlayerPrefs::SetInt(shopflags::BuyStatusKey(id), 1);
    if (auto* system = costumizationSystemController.get()) system->Equip(element->slot, id);
    Send("REWARD FINISH");
    Send("SKIN FOR REWARD");
    Send("EQUIP SKIN: " + id);
    Send(fmt::format("REWARD: BUY SCIN {0} ", id), "all");
}
