// The gift box on the win screen: the prize's icon, one mark per level of its range lit up to the
// levels won, and the big prize mark that lights when the range is complete.
#pragma once

#include <memory>
#include <vector>

#include "meta/gifts/GitftViewProgressIcon.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Image.h"

class GiftView : public engine::Behaviour {
public:
    static constexpr const char* kEndShowAnimTimer = "EndShowAnim";

    engine::ObjRef<engine::GameObject> visual;
    engine::ObjRef<engine::GameObject> giftProgressVisualCont;
    engine::ObjRef<engine::Image> prizeSlot;
    engine::ObjRef<GitftViewProgressIcon> prizeView;
    std::vector<engine::ObjRef<GitftViewProgressIcon>> gitftViewProgressIcons;
    float showPrizeWinDelay = 4.5f;  // seconds from the lit prize to the gift window

    engine::Event<> GiftShowAnimEnd;

    void Show();
    void Hide();
    void LevelCountToWin(int _count);
    void SetLevelCountToWinProgress(int _progress);
    void SetGetPrizeState();
    void ShowPrize(const std::shared_ptr<engine::Sprite>& sprite);
    void ActivePrize();

    static void Describe(engine::Fields<GiftView>& f) {
        f("visual", &GiftView::visual);
        f("giftProgressVisualCont", &GiftView::giftProgressVisualCont);
        f("prizeSlot", &GiftView::prizeSlot);
        f("prizeView", &GiftView::prizeView);
        f("gitftViewProgressIcons", &GiftView::gitftViewProgressIcons);
        f("showPrizeWinDelay", &GiftView::showPrizeWinDelay);
    }
};
