#include "meta/levelmap/LevelMapItemStarShower.h"

#include "levels/StarCounter.h"
#include "levels/StarViewUI.h"
#include "meta/levelmap/LevelMapItem.h"
#include "platform/prefs/PlayerPrefs.h"

void LevelMapItemStarShower::Start() {
    levelMapItem = gameObject().GetComponent<LevelMapItem>();
    if (auto* item = levelMapItem.get()) {
        unlocked_ = item->UnlockAction.Subscribe([this] { Unlocked(); });
        locked_ = item->LockAction.Subscribe([this] { Locked(); });
    }
}

void LevelMapItemStarShower::OnDestroy() {
    unlocked_.Reset();
    locked_.Reset();
    // The view keeps a plain pointer to its counter: it must not outlive this one holding it.
    if (auto* view = starViewUI.get())
        if (view->starCounter == this) view->SetNewCounter(nullptr);
}

// Left alone, a locked item's view would show whatever star source the scene binds for every
// view: the current attempt of another level.
void LevelMapItemStarShower::Locked() {
    if (auto* item = levelMapItem.get()) level = item->GetLevel();
    stars = 0;
    if (auto* view = starViewUI.get()) view->SetNewCounter(this);
}

void LevelMapItemStarShower::Unlocked() {
    if (auto* item = levelMapItem.get()) level = item->GetLevel();
    stars = engine::PlayerPrefs::GetInt(StarCounter::StarKey(level), 0);
    if (auto* view = starViewUI.get()) view->SetNewCounter(this);
}
