#include "app/GameSceneContext.h"

#include "framework/Frame/UpdateManager.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "services/ads/AppLovinAdSystem.h"
#include "services/analytics/TessalAnalytics.h"
#include "services/audio/Vibration.h"
#include "framework/Models/CoinValueModel.h"
#include "levels/GameEndCounter.h"
#include "levels/LevelModel.h"
#include "levels/LevelPrefabLoader.h"
#include "levels/LevelStartCounter.h"
#include "levels/SGLevelPrefabLoader.h"

void GameSceneContext::BindView() {}

void GameSceneContext::BindManagers() {
    Container().BindInstance<IAudioSystem>(soundAudioSystem.get());
    Container().BindInstance<IAudioSystem>(musicAudioSystem.get(), "music");
    Container().BindShared<Framework::Interfaces::IVibrationSystem, TapticVibrationSystem>();
    Container().BindNewComponent<TessalAnalytics>();
    Container().BindNewComponent<Framework::LevelPrefabLoader>();
    Container().BindNewComponent<Framework::SGLevelPrefabLoader>();
    Container().BindNewComponent<GameEndCounter>();
    Container().BindInstance<GameLevelController>(gameLevelController.get());
    Container().BindNewComponent<Framework::Managers::UpdateManager>();
    Container().BindNewComponent<Framework::Managers::Statistics::StatisticSystemController>();
    Container().BindNewComponent<Framework::Managers::Ads::BaseAdSystem, AppLovinAdSystem>();
}

void GameSceneContext::BindModels() {
    Container().BindShared<CoinValueModel>({}, {}, &CoinValueModel::Init);
    Container().BindShared<LevelModel>({}, {}, &LevelModel::Init);
}

void GameSceneContext::BindControllers() {
    Container().BindInstance<LevelStarter>(levelStarter.get());
    Container().BindNewComponent<LevelStartCounter>();
}
