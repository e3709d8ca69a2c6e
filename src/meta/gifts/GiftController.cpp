/*
 * Runs the gift ranges across wins. The start of a win records the level, the win state picks the
 * next range and fills the box, and the box's delayed event opens the gift window. The number of
 * the last range offered is kept in the player prefs and decides which range comes next.
 */
#include "meta/gifts/GiftController.h"

#include <string>

#include "framework/Frame/MonoInjectionExtension.h"
#include "gameplay/flow/GameWinController.h"
#include "levels/GameLevelController.h"
#include "meta/gifts/GiftPrizeGiverFactory.h"
#include "meta/gifts/GiftRewardGiverController.h"
#include "meta/gifts/GiftView.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

void GiftController::InjectFields(di::Injector& in) {
    in(giftBoxView);
    in(gameLevelController);
    in(gameWinController);
    in(giftRewardGiverController);
    in(giftPrizeGiverFactory);
}

void GiftController::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* win = gameWinController.get()) {
        winLevel_ = win->OnGameWin.Subscribe([this] {
            if (auto* levels = gameLevelController.get()) wonLevel_ = levels->CurrentLevel();
        });
        winState_ = win->OnWinState.Subscribe([this] { OnGameWin(); });
        winClosed_ = win->OnWinClosed.Subscribe([this] { OnWinClosed(); });
    }
    if (auto* view = giftBoxView.get()) showAnimEnd_ = view->GiftShowAnimEnd.Subscribe([this] { GiftShowAnimEnd(); });
    if (auto* giver = giftRewardGiverController.get()) giftClosed_ = giver->OnClosed.Subscribe([] {});
}

void GiftController::OnDestroy() {
    winLevel_.Reset();
    winState_.Reset();
    winClosed_.Reset();
    showAnimEnd_.Reset();
    giftClosed_.Reset();
}

void GiftController::OnGameWin() {
    auto* levels = gameLevelController.get();
    auto* view = giftBoxView.get();
    auto* factory = giftPrizeGiverFactory.get();
    if (!levels || !view) return;
    // Read afresh at each win, since the gift window's reward writes the same key. With nothing
    // stored the search starts above level 1.
    lastGettedMaxLevelPrize = engine::PlayerPrefs::GetInt(kLastRangeKey, 1);
    prizeData = factory ? factory->TryGetPrize(lastGettedMaxLevelPrize) : std::nullopt;
    // Without a recorded level, the one before the current is taken, as the current level has
    // already moved on.
    const int won = wonLevel_.value_or(levels->CurrentLevel() - 1);
    // Cleared so that a later win cannot be judged by this one's level.
    wonLevel_.reset();
    // For a range of 5 to 8, a win on level 3 shows no box.
    if (!prizeData || won < prizeData->minLevel || won > prizeData->maxLevel) {
        view->Hide();
        return;
    }
    // Comes before SetGetPrizeState, because showing the box also puts the prize mark back to
    // unlit.
    view->Show();
    view->ShowPrize(prizeData->prize ? prizeData->prize->shopIcon : nullptr);
    engine::Log::Debug("CURRENT LEVEL " + std::to_string(levels->CurrentLevel()) + " MAX COMP LEVEL " +
                       std::to_string(levels->MaxCompletedLevel()));
    // The range's last level has no small mark, as the prize mark stands for it. A range of 3 to 6
    // shows three marks; with level 4 the highest completed, progress is 1 and marks 0 and 1 light
    // up.
    view->LevelCountToWin(prizeData->maxLevel - prizeData->minLevel);
    view->SetLevelCountToWinProgress(levels->MaxCompletedLevel() - prizeData->minLevel);
    if (IsPrizeGivedTime()) view->SetGetPrizeState();
}

void GiftController::GiftShowAnimEnd() {
    if (!prizeData) return;
    if (auto* giver = giftRewardGiverController.get()) giver->Show(*prizeData);
    // The range is done once its window opens, whether or not the player then takes the prize.
    StoreRangeDone();
}

// Callers make sure that prizeData holds a range.
void GiftController::StoreRangeDone() {
    lastGettedMaxLevelPrize = prizeData->maxLevel;
    engine::PlayerPrefs::SetInt(kLastRangeKey, lastGettedMaxLevelPrize);
}

bool GiftController::IsPrizeGivedTime() const {
    auto* levels = gameLevelController.get();
    return levels && prizeData && levels->MaxCompletedLevel() == prizeData->maxLevel;
}

void GiftController::OnWinClosed() {
    auto* view = giftBoxView.get();
    if (!view) return;
    // Left for the next level before the gift window opened: a window opening then would lie over
    // the level and bring the win screen back into play. The range counts as offered, so that the
    // ranges after it still come.
    if (view->IsInvoking(GiftView::kEndShowAnimTimer)) {
        view->CancelInvoke(GiftView::kEndShowAnimTimer);
        if (prizeData) StoreRangeDone();
    }
    view->Hide();
}
