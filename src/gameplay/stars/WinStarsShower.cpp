#include "gameplay/stars/WinStarsShower.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "gameplay/flow/GameWinController.h"
#include "levels/StarUI.h"
#include "levels/StarViewUI.h"

void WinStarsShower::InjectFields(di::Injector& in) { in(gameWinController); }

void WinStarsShower::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* win = gameWinController.get()) {
        preWin_ = win->OnPreWinState.Subscribe([this] { HideStars(); });
        winState_ = win->OnWinState.Subscribe([this] { ShowStars(); });
    }
}

void WinStarsShower::OnDestroy() {
    preWin_.Reset();
    winState_.Reset();
}

void WinStarsShower::HideStars() {
    for (auto& star : stars)
        if (auto* s = star.get()) s->Hide();
}

void WinStarsShower::ShowStars() {
    // The view only ever switches stars on as the count grows; drawn again from nothing here, a
    // better attempt before this one cannot leave a star lit that this win did not earn.
    if (auto* view = starView.get()) {
        view->ShowAllStars();
        view->UpdateStarView();
    }
    for (auto& star : stars)
        if (auto* s = star.get()) s->Show();
}
