/*
 * Deactivates every listed object and then activates the chosen one, starting with entry 0;
 * choosing an empty reference leaves them all hidden.
 */
#include "framework/UIAnim/GameObjectSwitcher.h"

void GameObjectSwitcher::Start() { SwitchObject(0); }

void GameObjectSwitcher::SwitchObject(int _objectNumber) {
    if (gameObjects.empty() || _objectNumber < 0 || static_cast<std::size_t>(_objectNumber) >= gameObjects.size()) return;
    for (auto& go : gameObjects)
        if (go) go->SetActive(false);
    if (auto* chosen = gameObjects[static_cast<std::size_t>(_objectNumber)].get()) chosen->SetActive(true);
}
