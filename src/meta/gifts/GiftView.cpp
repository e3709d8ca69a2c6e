/*
 * Draws the gift box from the numbers it is given, keeping no count of its own. The calls build on
 * each other: Show resets the prize mark, LevelCountToWin lays out unlit marks, progress lights
 * them, and SetGetPrizeState lights the prize and starts the delay to GiftShowAnimEnd.
 */
#include "meta/gifts/GiftView.h"

#include <algorithm>

void GiftView::Show() {
    if (auto* v = visual.get()) v->SetActive(true);
    if (auto* p = prizeView.get()) p->DeactiveState();
}

void GiftView::Hide() {
    if (auto* v = visual.get()) v->SetActive(false);
}

void GiftView::LevelCountToWin(int _count) {
    for (auto& icon : gitftViewProgressIcons)
        if (auto* i = icon.get()) i->Hide();
    // A range with more levels than there are icons shows the icons there are.
    const int shown = std::min(_count, static_cast<int>(gitftViewProgressIcons.size()));
    for (int n = 0; n < shown; ++n)
        if (auto* i = gitftViewProgressIcons[static_cast<std::size_t>(n)].get()) {
            i->Show();
            i->DeactiveState();
        }
}

void GiftView::SetLevelCountToWinProgress(int _progress) {
    // A range longer than the row of marks fills the row and stops at its last mark.
    _progress = std::min(_progress, static_cast<int>(gitftViewProgressIcons.size()) - 1);
    // Progress is an index, not a count: 0 lights one mark and a negative value lights none.
    for (int n = 0; n <= _progress; ++n)
        if (auto* i = gitftViewProgressIcons[static_cast<std::size_t>(n)].get()) i->ActiveState();
}

void GiftView::SetGetPrizeState() {
    if (auto* p = prizeView.get()) {
        p->Show();
        p->ActiveState();
    }
    // The timer runs under a name so that the controller can look for it and cancel it when the
    // win screen closes early.
    Invoke(kEndShowAnimTimer, showPrizeWinDelay, [this] { GiftShowAnimEnd.Invoke(); });
}

void GiftView::ShowPrize(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* s = prizeSlot.get()) s->sprite = sprite;
}

void GiftView::ActivePrize() {
    if (auto* p = prizeView.get()) p->ActiveState();
}
