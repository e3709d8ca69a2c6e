/*
 * Writes the current level's number and the next into two texts and turns the visual on.
 */
#include "meta/menu/LevelNumberShowerView.h"

#include <string>

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/GameLevelController.h"

void LevelNumberShowerView::Show() {
    if (auto* controller = gameLevelController.get()) {
        // If the controller gives 7, the texts read 7 and 8.
        int shown = controller->FakeCurrentLevel();
        if (auto* t = levelTxt.get()) t->text = std::to_string(shown);
        if (auto* t = nextLevelTxt.get()) t->text = std::to_string(shown + 1);
    }
    if (auto* v = visual.get()) v->SetActive(true);
}

void LevelNumberShowerView::Hide() {
    if (auto* v = visual.get()) v->SetActive(false);
}

void LevelNumberShowerView::InjectFields(di::Injector& in) { in(gameLevelController); }

void LevelNumberShowerView::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    // Called once directly, since a load begun before the subscription below would not be heard.
    Show();
    // Each load start runs the whole of Show, so it also brings back a visual that Hide had turned
    // off.
    if (auto* controller = gameLevelController.get())
        loadStarted_ = controller->OnLoadStarted().Subscribe([this] { Show(); });
}

void LevelNumberShowerView::OnDestroy() { loadStarted_.Reset(); }
