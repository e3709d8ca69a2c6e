// The base shop: the home seen through its own camera, opened from the main menu. Depending on a
// remote A/B test it is either kept on screen after every level load or dismissed at once.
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

class BaseShopWindowController : public engine::Behaviour, public di::IInjectable {
public:
    static constexpr const char* kCameraTag = "BaseShopCamera";
    static constexpr const char* kViewName = "baseshop";
    static constexpr const char* kTestId = "remove_base";
    static constexpr const char* kTestVariant = "no";

    engine::ObjRef<ShopWindowView> shopWindowView;
    engine::ObjRef<GameLevelController> gameLevelController;
    engine::ObjRef<Framework::Managers::Statistics::StatisticSystemController> statisticSystemController;
    engine::ObjRef<engine::GameObject> shopCameraObject;
    engine::ObjRef<engine::GameObject> mainCameraObject;
    engine::Event<> OnShopClosed;
    bool isSkipped = true;

    void OnLevelLoadFinished();
    void PreShow();
    void Show();
    void Hide();
    void HideWindow();
    void CloseShopBtnClicked();

    // The product-analytics A/B test that keeps the base shop: "remove_base" in its "no" variant.
    static bool TestKeepsBaseShop();

    void InjectFields(di::Injector& in) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<BaseShopWindowController>&) {}

private:
    void SetCameras(bool mainOn);

    engine::Subscription loadFinished_, close_;
};
