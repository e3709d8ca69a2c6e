/*
 * Moves the player between the error screen and the menu when a level fails to load. A failure
 * hides the menu and opens the error view; the view's button closes it and brings the menu back. A
 * new load also closes the view, so an old error does not stay over it.
 */
#include "meta/menu/LevelErrorController.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/GameLevelController.h"
#include "meta/menu/LevelErrorView.h"
#include "meta/menu/MenuController.h"

void LevelErrorController::InjectFields(di::Injector& in) {
    in(gameLevelController);
    in(levelErrorView);
    in(menuController);
}

void LevelErrorController::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* controller = gameLevelController.get()) {
        failed_ = controller->OnLoadFailed().Subscribe([this](const std::string& why) { LoadFailed(why); });
        started_ = controller->OnLoadStarted().Subscribe([this] {
            if (auto* view = levelErrorView.get()) view->Close();
        });
    }
    if (auto* view = levelErrorView.get())
        menu_ = view->MenuBtnClickedAction.Subscribe([this] { MenuBtnClicked(); });
}

void LevelErrorController::OnDestroy() {
    failed_.Reset();
    started_.Reset();
    menu_.Reset();
}

void LevelErrorController::LoadFailed(const std::string& why) {
    auto* view = levelErrorView.get();
    auto* controller = gameLevelController.get();
    // Checked before the menu is touched, so a missing view or controller leaves the menu as it
    // was.
    if (!view || !controller) return;
    if (auto* menu = menuController.get()) menu->HideForError();
    // The same number that LevelNumberShowerView displays, so both name the level alike.
    view->Show(controller->FakeCurrentLevel(), why);
}

void LevelErrorController::MenuBtnClicked() {
    if (auto* view = levelErrorView.get()) view->Close();
    if (auto* menu = menuController.get()) menu->ShowForRetry();
}
