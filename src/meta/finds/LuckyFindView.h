// The window a lucky find opens: the find's picture, Get for a video and a lose-it button. Its
// buttons only raise events.
#pragma once

#include <memory>

#include "framework/UIAnim/GameObjectSwitcher.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class LuckyFindView : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> visual;
    engine::ObjRef<engine::Button> getButton;
    engine::ObjRef<engine::Button> looseItButton;
    engine::ObjRef<engine::Image> giftIconSlot;
    engine::ObjRef<GameObjectSwitcher> gameObjectSwitcher;

    engine::Event<> GetBtnClickedAction;
    engine::Event<> LooseBtnClickedAction;

    void Show();
    void Hide();
    void ShowLooseIt();
    void HideLooseIt();
    void ShowGift(std::shared_ptr<engine::Sprite> sprite);
    void SetGiftIcon(std::shared_ptr<engine::Sprite> sprite);

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<LuckyFindView>& f) {
        f("visual", &LuckyFindView::visual);
        f("getButton", &LuckyFindView::getButton);
        f("looseItButton", &LuckyFindView::looseItButton);
        f("giftIconSlot", &LuckyFindView::giftIconSlot);
        f("gameObjectSwitcher", &LuckyFindView::gameObjectSwitcher);
    }

private:
    void SetLooseItShown(bool shown);

    engine::Subscription get_, loose_;
};
