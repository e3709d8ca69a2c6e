/*
 * Switches between the main camera and the shop's camera, and shows or hides the shop window,
 * driven by level loads, the close button and outside calls. Awake finds the shop camera; Start
 * injects the references and subscribes. Each finished load first turns to the shop camera, and
 * then either the A/B test leaves it there or a set isSkipped closes the shop and returns to the
 * main one.
 */
#include "meta/shop/BaseShopWindowController.h"

#include <optional>

#include "framework/Frame/MonoInjectionExtension.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "levels/GameLevelController.h"
#include "meta/shop/ShopWindowView.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/sdk/Sdk.h"

void BaseShopWindowController::InjectFields(di::Injector& in) {
    in(shopWindowView, kViewName);
    in(gameLevelController);
    in(statisticSystemController);
}

void BaseShopWindowController::Awake() {
    shopCameraObject = engine::World::Current().FindWithTag(kCameraTag);
    if (auto* camera = shopCameraObject.get()) camera->SetActive(false);
}

void BaseShopWindowController::Start() {
    // Must come first, as both subscriptions below read injected references.
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* levels = gameLevelController.get())
        loadFinished_ = levels->OnLoadFinished().Subscribe([this] { OnLevelLoadFinished(); });
    if (auto* view = shopWindowView.get())
        close_ = view->CloseShopBtnClickAction.Subscribe([this] { CloseShopBtnClicked(); });
}

void BaseShopWindowController::OnDestroy() {
    loadFinished_.Reset();
    close_.Reset();
}

bool BaseShopWindowController::TestKeepsBaseShop() {
    // Without the SDK no test applies, and isSkipped alone decides.
    if (!sdk::Installed()) return false;
    auto& product = sdk::ProductAnalytics();
    return product.GetABTestingId() == kTestId && product.GetABTestingVariantId() == kTestVariant;
}

void BaseShopWindowController::SetCameras(bool mainOn) {
    // When both cameras are held, one goes on as the other goes off; a missing one is passed over.
    if (auto* main = mainCameraObject.get()) main->SetActive(mainOn);
    if (auto* camera = shopCameraObject.get()) camera->SetActive(!mainOn);
}

void BaseShopWindowController::OnLevelLoadFinished() {
    // A main camera this rule switched off is not found again: the one held stays until a level
    // brings its own, or Hide could never switch it back on.
    if (auto* main = engine::Camera::main()) mainCameraObject = &main->gameObject();
    PreShow();
    if (TestKeepsBaseShop()) {
        // Nothing in this class sets it back to true, so later loads do not dismiss the shop
        // either, even if the test stops matching.
        isSkipped = false;
        return;
    }
    if (isSkipped) {
        // Raises OnShopClosed while the shop camera is still on; Hide then brings the main camera
        // back.
        CloseShopBtnClicked();
        Hide();
    }
}

void BaseShopWindowController::PreShow() { SetCameras(false); }

void BaseShopWindowController::Show() {
    SetCameras(false);
    if (auto* s = statisticSystemController.get()) s->SendEvent("BASE SHOP OPENED", std::nullopt, std::nullopt);
    if (auto* view = shopWindowView.get()) view->Show();
}

void BaseShopWindowController::Hide() {
    SetCameras(true);
    HideWindow();
}

void BaseShopWindowController::HideWindow() {
    if (auto* view = shopWindowView.get()) view->Hide();
}

// Leaves the cameras alone: the window goes and listeners are told, but the main camera returns
// only through Hide.
void BaseShopWindowController::CloseShopBtnClicked() {
    HideWindow();
    OnShopClosed.Invoke();
}
