#include "app/GameSceneContext.h"

#include "framework/Frame/UpdateManager.h"
#include "framework/Models/CoinValueModel.h"

void GameSceneContext::BindView() {}

void GameSceneContext::BindManagers() {
    Container().BindNewComponent<Framework::Managers::UpdateManager>();
}

void GameSceneContext::BindModels() {
    Container().BindShared<CoinValueModel>({}, {}, &CoinValueModel::Init);
}

void GameSceneContext::BindControllers() {}
