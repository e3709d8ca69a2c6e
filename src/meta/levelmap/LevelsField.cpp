/*
 * Makes the buttons for one range of levels and sets their looks from the player's progress.
 * InitLevelMap stores the numbers, then starts FillLevelMap, which builds buttons only while there
 * are none and applies the states after that. OnEnable applies the states as well, from the
 * numbers stored last.
 */
#include "meta/levelmap/LevelsField.h"

#include "meta/levelmap/LevelMapItem.h"
#include "platform/scene/Engine.h"

void LevelsField::InitLevelMap(int _currentLevel, int _minLevel, int _maxLevel, int _maxCompletedLevel,
                               int _maxLevelIsCompleted) {
    currentLevel = _currentLevel;
    minLevel = _minLevel;
    maxLevel = _maxLevel;
    maxCompletedLevel = _maxCompletedLevel;
    maxLevelIsCompleted = _maxLevelIsCompleted;
    StartCoroutine(FillLevelMap());
}

engine::Routine LevelsField::FillLevelMap() {
    if (levelMapItems.empty()) co_await BuildLevelMap();
    SetupLevelMapItemsStates();
    co_await engine::NextFrame{};
}

engine::Routine LevelsField::BuildLevelMap() {
    const engine::GameObject* prefab = levelMapItemPrefab.get();
    engine::Transform* container = levelMapItemContainer.get();
    if (prefab && container) {
        for (int level = minLevel; level <= maxLevel; ++level) {
            auto& copy = engine::Instantiate(*prefab, &container->gameObject());
            auto* item = copy.GetComponent<LevelMapItem>();
            if (!item) continue;
            levelMapItems.emplace_back(item);
            item->SetLevel(level);
        }
    }
    // Each new item's own start (its click handler, the pulsation off, its star shower's
    // subscription) must have run before states are applied.
    co_await engine::NextFrame{};
}

void LevelsField::SetupLevelMapItemsStates() {
    for (std::size_t i = 0; i < levelMapItems.size(); ++i) {
        LevelMapItem* item = levelMapItems[i].get();
        if (!item) continue;
        // The level is worked out from the item's place in the list. With minLevel 11 and
        // maxCompletedLevel 12, items 0 and 1 unlock, while item 2, level 13, is locked here and
        // opened just below as the next to win.
        if (maxCompletedLevel >= minLevel + static_cast<int>(i) || maxLevelIsCompleted == 1) item->SetUnlockedState();
        else item->SetLockedState();
        if (maxLevelIsCompleted == 0 && item->GetLevel() == maxCompletedLevel + 1) {
            // SetNewLevelState raises only its own event, so this call is what tells
            // UnlockAction's listeners that the item is open after the lock above.
            item->SetUnlockedState();
            item->SetNewLevelState();
        }
        // Comes last because it replaces whichever look was chosen above; it also makes the button
        // pressable.
        if (item->GetLevel() == currentLevel) item->SetCurrentLevelState();
    }
}
