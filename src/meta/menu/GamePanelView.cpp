/*
 * Shows and hides the in-level panel, and turns the touch mask on each time the controller reports
 * a finished load.
 */
#include "meta/menu/GamePanelView.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/GameLevelController.h"

void GamePanelView::Show() {
    if (auto* v = visual.get()) v->SetActive(true);
}

void GamePanelView::Hide() {
    if (auto* v = visual.get()) v->SetActive(false);
}

void GamePanelView::InjectFields(di::Injector& in) { in(gameLevelController); }

void GamePanelView::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    // Needs the injection above: without a controller nothing is subscribed and the mask is never
    // raised here.
    if (auto* controller = gameLevelController.get())
        loadFinished_ = controller->OnLoadFinished().Subscribe([this] {
            if (auto* mask = controllBlockMask.get()) mask->SetActive(true);
        });
}

void GamePanelView::OnDestroy() { loadFinished_.Reset(); }
