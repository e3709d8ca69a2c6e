// The costume shop's window and the camera that shows the hero beside it; opened from the main
// menu and from the win screen, and announcing its close to whichever opened it.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class ShopWindowView;
class GameLevelController;
namespace Framework::Managers::Statistics {
class StatisticSystemController;
}

class ShopWindowController : public engine::Behaviour, public di::IInjectable {
public:
    static constexpr const char* kCameraTag = "ShopCamera";

    engine::ObjRef<ShopWindowView> shopWindowView;
    engine::ObjRef<GameLevelController> gameLevelController;
    engine::ObjRef<Framework::Managers::Statistics::StatisticSystemController> statisticSystemController;
    engine::ObjRef<engine::GameObject> shopCameraObject;
    engine::Event<> OnShopClosed;

    void Show();
    void Hide();
    void CloseShopBtnClicked();

    void InjectFields(di::Injector& in) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<ShopWindowController>&) {}

private:
    engine::Subscription close_;
};
