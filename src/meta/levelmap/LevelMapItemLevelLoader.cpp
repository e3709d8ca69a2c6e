/*
 * Turns a press on a map button into a level change. Start injects the map view and level
 * controller, finds the LevelMapItem on its own object and subscribes to its press event.
 */
#include "meta/levelmap/LevelMapItemLevelLoader.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/GameLevelController.h"
#include "meta/levelmap/LevelMapItem.h"
#include "meta/levelmap/LevelMapView.h"

void LevelMapItemLevelLoader::InjectFields(di::Injector& in) {
    in(levelMapView);
    in(gameLevelController);
}

void LevelMapItemLevelLoader::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    levelMapItem = gameObject().GetComponent<LevelMapItem>();
    if (auto* item = levelMapItem.get())
        pressed_ = item->ChooseButtonPressedAction.Subscribe([this] { ChooseButtonPressed(); });
}

void LevelMapItemLevelLoader::ChooseButtonPressed() {
    auto* item = levelMapItem.get();
    if (!item) return;
    // The level is read at the press, not at Start, so a later SetLevel counts.
    if (auto* controller = gameLevelController.get()) controller->GoToLevel(item->GetLevel());
    if (auto* view = levelMapView.get()) view->Hide();
}
