#include "app/GameSceneContext.h"

#include "framework/Frame/UpdateManager.h"
#include "framework/Models/CoinValueModel.h"
#include "levels/GameEndCounter.h"
#include "levels/LevelModel.h"
#include "levels/LevelPrefabLoader.h"
#include "levels/LevelStartCounter.h"
#include "levels/SGLevelPrefabLoader.h"

void GameSceneContext::BindView() {}

void GameSceneContext::BindManagers() {
    Container().BindNewComponent<Framework::LevelPrefabLoader>();
    Container().BindNewComponent<Framework::SGLevelPrefabLoader>();
    Container().BindNewComponent<GameEndCounter>();
    Container().BindInstance<GameLevelController>(gameLevelController.get());
    Container().BindNewComponent<Framework::Managers::UpdateManager>();
}

void GameSceneContext::BindModels() {
    Container().BindShared<CoinValueModel>({}, {}, &CoinValueModel::Init);
    Container().BindShared<LevelModel>({}, {}, &LevelModel::Init);
}

void GameSceneContext::BindControllers() {
    Container().BindInstance<LevelStarter>(levelStarter.get());
    Container().BindNewComponent<LevelStartCounter>();
}
