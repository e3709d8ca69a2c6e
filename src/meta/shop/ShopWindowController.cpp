/*
 * Opens and closes the shop by switching its camera and its view together. Awake finds the camera
 * and turns it off, Start injects the services and listens to the view's close event, and a close
 * click hides both before telling the listeners.
 */
#include "meta/shop/ShopWindowController.h"

#include <optional>

#include "framework/Frame/MonoInjectionExtension.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "levels/GameLevelController.h"
#include "meta/shop/ShopWindowView.h"
#include "platform/core/World.h"

void ShopWindowController::InjectFields(di::Injector& in) {
    in(shopWindowView);
    in(gameLevelController);
    in(statisticSystemController);
}

void ShopWindowController::Awake() {
    shopCameraObject = engine::World::Current().FindWithTag(kCameraTag);
    if (auto* camera = shopCameraObject.get()) camera->SetActive(false);
}

void ShopWindowController::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    // Has to follow the injection, which supplies the view.
    if (auto* view = shopWindowView.get())
        close_ = view->CloseShopBtnClickAction.Subscribe([this] { CloseShopBtnClicked(); });
}

void ShopWindowController::OnDestroy() {
    close_.Reset();
}

void ShopWindowController::Show() {
    if (auto* camera = shopCameraObject.get()) camera->SetActive(true);
    if (auto* s = statisticSystemController.get()) s->SendEvent("SHOP OPENED", std::nullopt, std::nullopt);
    if (auto* view = shopWindowView.get()) view->Show();
}

void ShopWindowController::Hide() {
    if (auto* camera = shopCameraObject.get()) camera->SetActive(false);
    if (auto* view = shopWindowView.get()) view->Hide();
}

// Hiding comes first, so listeners of OnShopClosed find the shop already gone. A direct Hide does
// not raise that event.
void ShopWindowController::CloseShopBtnClicked() {
    Hide();
    OnShopClosed.Invoke();
}
