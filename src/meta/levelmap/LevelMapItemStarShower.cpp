#include "meta/levelmap/LevelMapItemStarShower.h"

#include "levels/StarCounter.h"
#include "levels/StarViewUI.h"
#include "meta/levelmap/LevelMapItem.h"
#include "platform/prefs/PlayerPrefs.h"

void LevelMapItemStarShower::Start() {
    levelMapItem = gameObject().GetComponent<LevelMapItem>();
    if (auto* item = levelMapItem.get()) unlocked_ = item->UnlockAction.Subscribe([this] { Unlocked(); });
}

void LevelMapItemStarShower::OnDestroy() {
    unlocked_.Reset();
    // The view keeps a plain pointer to its counter: it must not outlive this one holding it.
    if (auto* view = starViewUI.get())
        if (view->starCounter == this) view->SetNewCounter(nullptr);
}

void LevelMapItemStarShower::Unlocked() {
    if (auto* item = levelMapItem.get()) level = item->GetLevel();
    stars = engine::PlayerPrefs::GetInt(StarCounter::StarKey(level), 0);
    if (auto* view = starViewUI.get()) view->SetNewCounter(this);
}
