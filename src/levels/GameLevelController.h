// The game scene's level controller: the player's progress numbers, which level to load and from
// where, and the level lifecycle events most of the game listens to.
#pragma once

#include <list>
#include <string>

#include "levels/ILoader.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class BGContentLoader;
class GameEndCounter;
namespace Framework {
class LevelPrefabLoader;
class SGLevelPrefabLoader;
}  // namespace Framework

class GameLevelController : public engine::Behaviour, public di::IInjectable {
public:
    static constexpr float kLoadingDelay = 0.51f;
    static constexpr int kDownloadLevelNumber = 27;
    static constexpr int kMinStartDownloadLvl = 21;

    // Progress (designer: maxLevel; the rest stored).
    int maxLevel = 1;
    int maxCompletedLevel = 0;
    int maxOpenedLevel = 0;
    int currentLevel = 1;
    int fakeCurrentLevel = 1;

    // Loading.
    Framework::ILoader* levelLoader = nullptr;
    engine::ObjRef<Framework::LevelPrefabLoader> simpleLevelLoader;
    engine::ObjRef<GameEndCounter> gameEndCounter;
    engine::ObjRef<Framework::SGLevelPrefabLoader> sgLevelPrefabLoader;
    int prefabLevelNumber = 0;
    engine::ObjRef<BGContentLoader> bgContentLoader;
    engine::Event<> onLevelLoadFinished;
    engine::Event<> onLevelLoadStarted;
    engine::Event<> onLevelRestarted;
    engine::Event<> onLevelFirstStarted;
    engine::Event<> onLevelPreStarted;
    // The load in progress was refused: its content breaks the rules of the format.
    engine::Event<std::string> onLevelLoadFailed;
    float loadingDelay = kLoadingDelay;
    int downloadLevelNumber = kDownloadLevelNumber;
    int minStartDonwloadLvl = kMinStartDownloadLvl;

    engine::Event<>& OnLoadFinished() { return onLevelLoadFinished; }
    engine::Event<>& OnLoadStarted() { return onLevelLoadStarted; }
    engine::Event<>& OnLevelRestarted() { return onLevelRestarted; }
    engine::Event<>& OnLevelFirstStarted() { return onLevelFirstStarted; }
    engine::Event<>& OnLoadPreStarted() { return onLevelPreStarted; }
    engine::Event<std::string>& OnLoadFailed() { return onLevelLoadFailed; }

    int CurrentLevel() const { return currentLevel; }
    // In memory only; SetCurrentLevel stores.
    void SetCurrentLevelValue(int value) { currentLevel = value; }
    int MaxLevel() const { return maxLevel; }
    int MaxCompletedLevel() const { return maxCompletedLevel; }
    int MaxOpenedLevel() const { return maxOpenedLevel; }
    int FakeCurrentLevel() const { return fakeCurrentLevel; }

    // A developer's start level for this process (the build setting startLevel; 0 = none): the
    // controller starts there, shown as that number, without touching the stored progress. One
    // above maxLevel is refused with an error in the log, and the stored progress plays.
    static void SetStartLevelOverride(int level);

    void InjectFields(di::Injector& in) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Progress.
    void SetCurrentLevel(int _currentLevel);
    void MaxLevelCompleted();
    bool MaxLevelIsCompleted() const { return maxLevel == maxCompletedLevel; }
    void SetMaxCompletedLevel(int _maxCompLevel);
    void SetFakeLevel(int _fakeLevel);
    // Stores the number the next level will be shown with, leaving the one in memory (the won
    // level's, which the win screen still reports) until that level is loaded.
    void StoreNextFakeLevel();
    void TryUpdateCurrentMaxOpenLevel(int _levelNumb);

    // Loading.
    void LoadCurrentLevel();
    void LoadLevel(int _levelNumb);
    void LoadNextLevel(bool _forced);
    void LoadPrevLevel(bool _forced);
    void GoToLevel(int _level);
    void Restart();

    void LoadCurrentLevelDelayed();
    engine::Routine LoadLevelDelayed(int _level);
    void LevelLoaderLoad(int _level);
    void BGContentLoaderEnd();
    // Hears how the level loader's next load ends: built, refused or missing.
    void WatchLevelLoader(bool addBuiltWait);

    static void Describe(engine::Fields<GameLevelController>& f) { f("maxLevel", &GameLevelController::maxLevel); }

private:
    void LevelLoader_OnMapBuilded(std::list<engine::Subscription>::iterator self);
    void LevelLoader_OnLoadFailed(const std::string& why);
    // A downloadable level that is not installed: the player is told and the level loads when a
    // later content pass ends.
    void LevelLoader_OnLoadMissing();
    // One entry per load handed to a loader and not yet reported; each removes itself.
    std::list<engine::Subscription> mapBuiltWaits_;
    engine::Subscription bgContentWait_;
    engine::Subscription loadFailedWait_;
    engine::Subscription loadMissingWait_;
};
