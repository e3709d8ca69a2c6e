// The window a lucky find opens: the find's picture, Get for a video and a lose-it button.
#pragma once

#include "framework/UIAnim/GameObjectSwitcher.h"
#include "meta/offers/RewardedOfferView.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"

class LuckyFindView : public RewardedOfferView {
public:
    engine::ObjRef<GameObjectSwitcher> gameObjectSwitcher;

    static void Describe(engine::Fields<LuckyFindView>& f) {
        f.Inherit<RewardedOfferView>();
        f("gameObjectSwitcher", &LuckyFindView::gameObjectSwitcher);
    }
};
