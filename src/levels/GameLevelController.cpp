/*
 * Restores the player's level numbers from PlayerPrefs and turns a request for a level into a load
 * by one of two loaders. A request raises the start events, waits, then reaches LevelLoaderLoad,
 * which picks the loader, subscribes to its outcome and hands it a path. The outcome comes back as
 * built, refused or missing; a missing level, or one past downloadLevelNumber while content is
 * unfinished, waits for BGContentLoader's LoadEnd and is then loaded. Awake must run before Start,
 * which loads whatever currentLevel Awake left.
 */
#include "levels/GameLevelController.h"

#include <algorithm>
#include <cmath>

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/BGContentLoader.h"
#include "levels/GameEndCounter.h"
#include "levels/LevelLoaderPatchProvider.h"
#include "levels/LevelPrefabLoader.h"
#include "levels/SGLevelPrefabLoader.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {
// Lives as long as the process, so every later Awake applies it again; only 1 to maxLevel takes
// effect.
int startLevelOverride = 0;
}

void GameLevelController::SetStartLevelOverride(int level) { startLevelOverride = level; }

void GameLevelController::InjectFields(di::Injector& in) {
    in(simpleLevelLoader);
    in(gameEndCounter);
    in(sgLevelPrefabLoader);
}

void GameLevelController::Awake() {
    // The defaults describe a new player: level 1 is greater than the 0 opened so far, so the
    // first load raises onLevelFirstStarted.
    currentLevel = PlayerPrefs::GetInt("currentLevel", 1);
    maxOpenedLevel = PlayerPrefs::GetInt("maxOpenedLevel", 0);
    maxCompletedLevel = PlayerPrefs::GetInt("maxCompletedLevel", 0);
    fakeCurrentLevel = PlayerPrefs::GetInt("fakeCurrentLevel", 1);
    // The setting is checked against this scene's levels only here, where their number is known.
    if (startLevelOverride > maxLevel) {
        engine::Log::Error("build setting startLevel " + std::to_string(startLevelOverride) +
                           " is not one of the game's levels (1 to " + std::to_string(maxLevel) +
                           "): playing the stored progress");
    } else if (startLevelOverride > 0) {
        currentLevel = startLevelOverride;
        fakeCurrentLevel = startLevelOverride;
    }
    bgContentLoader = engine::World::Current().FindObjectOfType<BGContentLoader>(true);
}

void GameLevelController::Start() {
    // Must precede the load, which finds its loaders through the injected references.
    Framework::MonoInjectionExtension::Inject(*this);
    LoadCurrentLevel();
}

void GameLevelController::OnDestroy() {
    // These callbacks capture this, so their subscriptions end with the object.
    mapBuiltWaits_.clear();
    bgContentWait_.Reset();
    loadFailedWait_.Reset();
    loadMissingWait_.Reset();
}

// With maxLevel 30, 12 is stored at once, 31 counts a finished campaign and ends with 1 stored,
// and 0 changes nothing, which keeps LoadPrevLevel on level 1.
void GameLevelController::SetCurrentLevel(int _currentLevel) {
    if (_currentLevel >= 1 && _currentLevel <= maxLevel) {
        currentLevel = _currentLevel;
        PlayerPrefs::SetInt("currentLevel", currentLevel);
    }
    if (_currentLevel > maxLevel) MaxLevelCompleted();
}

void GameLevelController::MaxLevelCompleted() {
    // A completed campaign counted without the start over would count again at the next win.
    auto save = PlayerPrefs::Group();
    if (auto* counter = gameEndCounter.get()) counter->AddGameEndCount();
    // Needs maxLevel to be at least 1: the number is then in range and the call does not come back
    // here.
    SetCurrentLevel(1);
    save.Commit();
}

void GameLevelController::SetMaxCompletedLevel(int _maxCompLevel) {
    if (_maxCompLevel > maxCompletedLevel) {
        maxCompletedLevel = _maxCompLevel;
        PlayerPrefs::SetInt("maxCompletedLevel", maxCompletedLevel);
    }
}

void GameLevelController::SetFakeLevel(int _fakeLevel) {
    fakeCurrentLevel = _fakeLevel;
    PlayerPrefs::SetInt("fakeCurrentLevel", fakeCurrentLevel);
}

void GameLevelController::StoreNextFakeLevel() { PlayerPrefs::SetInt("fakeCurrentLevel", fakeCurrentLevel + 1); }

// Going from 4 to 5 raises the event; restarting 5 does not, because 5 is not above the stored 5.
void GameLevelController::TryUpdateCurrentMaxOpenLevel(int _levelNumb) {
    if (_levelNumb > maxOpenedLevel) {
        // Listeners still see the old number while the event runs.
        onLevelFirstStarted.Invoke();
        maxOpenedLevel = _levelNumb;
        PlayerPrefs::SetInt("maxOpenedLevel", maxOpenedLevel);
    }
}

void GameLevelController::LoadCurrentLevel() {
    onLevelLoadStarted.Invoke();
    onLevelPreStarted.Invoke();
    // The number is read when the delay ends, so a change to currentLevel during the pause decides
    // what is loaded.
    Invoke("LoadCurrentLevelDelayed", loadingDelay, [this] { LoadCurrentLevelDelayed(); });
}

void GameLevelController::LoadCurrentLevelDelayed() {
    int n = currentLevel;
    TryUpdateCurrentMaxOpenLevel(n);
    prefabLevelNumber = n;
    LevelLoaderLoad(n);
}

void GameLevelController::LoadLevel(int _levelNumb) {
    // Set before the pause, so that Restart repeats this level even if currentLevel has moved on
    // since.
    prefabLevelNumber = _levelNumb;
    onLevelLoadStarted.Invoke();
    StartCoroutine(LoadLevelDelayed(_levelNumb));
}

// With loadingDelay at 0.51 the pause is 1 second, against 0.51 in LoadCurrentLevel; a value below
// 0.5 rounds to none.
engine::Routine GameLevelController::LoadLevelDelayed(int _level) {
    TryUpdateCurrentMaxOpenLevel(_level);
    onLevelPreStarted.Invoke();
    // This entry point waits the pause rounded to whole seconds.
    co_await engine::WaitSeconds{std::round(loadingDelay)};
    LevelLoaderLoad(_level);
    co_await engine::NextFrame{};
}

void GameLevelController::LoadNextLevel(bool _forced) {
    // With 7 in memory, StoreNextFakeLevel has stored 8 and this writes 8 again, so the number
    // advances once. currentLevel is not advanced here and must already name the next level.
    SetFakeLevel(fakeCurrentLevel + 1);
    if (_forced) LoadLevel(currentLevel);
    else LoadCurrentLevel();
}

void GameLevelController::LoadPrevLevel(bool _forced) {
    SetFakeLevel(std::max(fakeCurrentLevel - 1, 1));
    SetCurrentLevel(currentLevel - 1);
    if (_forced) LoadLevel(currentLevel);
    else LoadCurrentLevel();
}

void GameLevelController::GoToLevel(int _level) {
    {
        auto save = PlayerPrefs::Group();
        SetFakeLevel(_level);
        SetCurrentLevel(_level);
        save.Commit();
    }
    currentLevel = _level;
    LoadCurrentLevel();
}

void GameLevelController::Restart() {
    LoadLevel(prefabLevelNumber);
    onLevelRestarted.Invoke();
}

void GameLevelController::LevelLoaderLoad(int _level) {
    // The source follows the current level, not the level asked for.
    if (currentLevel > downloadLevelNumber) levelLoader = sgLevelPrefabLoader.get();
    else levelLoader = simpleLevelLoader.get();
    if (!levelLoader) {
        engine::Log::Error("NO LEVEL LOADER " + std::to_string(_level));
        return;
    }
    // Subscribing before the load starts means that no outcome is missed, even when the load has
    // to wait for content.
    WatchLevelLoader(true);

    BGContentLoader* bg = bgContentLoader.get();
    // While content is unfinished, the default limits give three cases: level 28 and up waits for
    // the pass to end, 21 to 27 starts the pass but loads at once, and 20 and below just loads.
    if (bg && !bg->UpdateFinishLoading()) {
        if (_level > downloadLevelNumber) {
            bgContentWait_ = bg->LoadEnd.Subscribe([this] { BGContentLoaderEnd(); });
            bg->StartLoading();
            return;
        }
        if (_level >= minStartDonwloadLvl) bg->StartLoading();
    }
    // The provider is a temporary, so a loader must take the path during the call, as
    // LevelLoaderBase does.
    levelLoader->LoadLevel(LevelLoaderPatchProvider(_level));
}

void GameLevelController::WatchLevelLoader(bool addBuiltWait) {
    if (addBuiltWait) {
        // The empty entry comes first so that its callback can capture its own position; a
        // std::list iterator stays valid while other entries come and go.
        auto self = mapBuiltWaits_.emplace(mapBuiltWaits_.end());
        *self = levelLoader->OnLoadFinished().Subscribe([this, self] { LevelLoader_OnMapBuilded(self); });
    }
    loadFailedWait_ = levelLoader->OnLoadFailed().Subscribe([this](const std::string& why) { LevelLoader_OnLoadFailed(why); });
    if (auto* sg = sgLevelPrefabLoader.get(); sg && levelLoader == sg)
        loadMissingWait_ = sg->onLoadMissing.Subscribe([this](const std::string&) { LevelLoader_OnLoadMissing(); });
    else
        loadMissingWait_.Reset();
}

// Uses the loader chosen earlier. A wait left by LevelLoaderLoad is kept rather than doubled, or
// one built level would raise onLevelLoadFinished twice.
void GameLevelController::BGContentLoaderEnd() {
    bgContentWait_.Reset();
    if (!levelLoader) return;
    // A load that found its level missing dropped its waits: without them the load after the next
    // pass would neither finish the level nor, still missing, ask for another pass.
    WatchLevelLoader(mapBuiltWaits_.empty());
    levelLoader->LoadLevel(LevelLoaderPatchProvider(currentLevel));
}

void GameLevelController::LevelLoader_OnLoadFailed(const std::string& why) {
    // The refused load will never report finished: its waits go, and a later load starts afresh.
    mapBuiltWaits_.clear();
    loadFailedWait_.Reset();
    onLevelLoadFailed.Invoke(why);
}

void GameLevelController::LevelLoader_OnLoadMissing() {
    mapBuiltWaits_.clear();
    loadMissingWait_.Reset();
    BGContentLoader* bg = bgContentLoader.get();
    if (!bg) return;
    bgContentWait_ = bg->LoadEnd.Subscribe([this] { BGContentLoaderEnd(); });
    bg->ShowNotDownloaded(fakeCurrentLevel);
}

void GameLevelController::LevelLoader_OnMapBuilded(std::list<engine::Subscription>::iterator self) {
    onLevelLoadFinished.Invoke();
    // Last, because it drops the subscription whose callback is running; self is a by-value copy
    // and does not depend on it.
    mapBuiltWaits_.erase(self);
}
