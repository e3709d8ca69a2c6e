/*
 * Keeps an on and an off picture in step with a flag; every switching method ends in StateChanged.
 */
#include "meta/settings/BaseGoSwitcherView.h"

namespace Framework::Views {

bool BaseGoSwitcherView::Switch() { return Switch(!state); }

bool BaseGoSwitcherView::Switch(bool _state) {
    state = _state;
    StateChanged();
    return state;
}

void BaseGoSwitcherView::TurnOn() { Switch(true); }
void BaseGoSwitcherView::TurnOFff() { Switch(false); }

// Both go off before the chosen one goes on, so a single object used for both still ends up shown.
void BaseGoSwitcherView::StateChanged() {
    if (auto* on = gameObjectOn.get()) on->SetActive(false);
    if (auto* off = gameObjectOff.get()) off->SetActive(false);
    if (auto* shown = (state ? gameObjectOn : gameObjectOff).get()) shown->SetActive(true);
}

}  // namespace Framework::Views
