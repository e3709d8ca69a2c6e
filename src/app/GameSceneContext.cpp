#include "app/GameSceneContext.h"

#include "framework/Frame/UpdateManager.h"

void GameSceneContext::BindView() {}

void GameSceneContext::BindManagers() {
    Container().BindNewComponent<Framework::Managers::UpdateManager>();
}

void GameSceneContext::BindModels() {}

void GameSceneContext::BindControllers() {}
