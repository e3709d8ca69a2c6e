/*
 * Draws a star count on up to three objects in two steps: ShowAllStars puts them all in the
 * unearned state, then UpdateStarView switches the earned ones. A full redraw needs both in that
 * order, because the second step never switches a star back.
 */
#include "levels/StarViewUI.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/GameLevelController.h"
#include "levels/IStarCounter.h"
#include "platform/di/Container.h"

void StarViewUI::InjectFields(di::Injector& in) {
    in(gameLevelController);
    // No star source is bound in the game scene; a level-map item hands one over instead.
    if (in.container().Has<IStarCounter>()) in(starCounter);
}

void StarViewUI::Start() {
    // Injection comes first, since the drawing and subscribing below read the injected fields.
    Framework::MonoInjectionExtension::Inject(*this);
    ShowAllStars();
    UpdateStarView();
    SubscribeCounter();
    if (auto* controller = gameLevelController.get())
        loadFinished_ = controller->OnLoadFinished().Subscribe([this] {
            ShowAllStars();
            UpdateStarView();
        });
}

void StarViewUI::OnDestroy() {
    starChanged_.Reset();
    loadFinished_.Reset();
}

void StarViewUI::ShowAllStars() {
    // With isInverse and 2 stars, all three become active here, then UseStar turns off the first
    // two and the third marks the missing star.
    for (auto* star : {&star1Obj, &star2Obj, &star3Obj})
        if (auto* go = star->get()) go->SetActive(isInverse);
}

void StarViewUI::UseStar(const engine::ObjRef<engine::GameObject>& star) {
    if (auto* go = star.get()) go->SetActive(!isInverse);
}

void StarViewUI::UpdateStarView() {
    if (!starCounter) return;
    int n = starCounter->CurrentStars();
    if (n > 0) UseStar(star1Obj);
    if (n > 1) UseStar(star2Obj);
    if (n == 3) UseStar(star3Obj);
}

void StarViewUI::SetNewCounter(IStarCounter* _starCounter) {
    // Drops the old source's events before switching; a null source leaves the stars unearned and
    // nothing subscribed.
    starChanged_.Reset();
    starCounter = _starCounter;
    ShowAllStars();
    UpdateStarView();
    SubscribeCounter();
}

void StarViewUI::SubscribeCounter() {
    if (starCounter) starChanged_ = starCounter->OnStarChanged().Subscribe([this](int) { UpdateStarView(); });
}
