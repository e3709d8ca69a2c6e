/*
 * Forwards star calls to a StarCounter, looked up on each call because it may be gone by then.
 * Without it counts read 0 and sets are dropped.
 */
#include "levels/LevelStarCounterAdapter.h"

engine::Event<int>& LevelStarCounterAdapter::OnStarChanged() {
    auto* c = counter_.get();
    return c ? c->OnStarChanged() : changedWithoutCounter_;
}

engine::Event<int>& LevelStarCounterAdapter::OnStarAdded() {
    auto* c = counter_.get();
    return c ? c->OnStarAdded() : addedWithoutCounter_;
}

int LevelStarCounterAdapter::CurrentStars() const {
    auto* c = counter_.get();
    return c ? c->CurrentStars() : 0;
}

void LevelStarCounterAdapter::SetCurrentStars(int value) {
    if (auto* c = counter_.get()) {
        // Writes the field directly, then raises the event itself so that views follow.
        c->currentStars = value;
        c->OnStarChanged().Invoke(value);
    }
}

int LevelStarCounterAdapter::Stars() const {
    auto* c = counter_.get();
    return c ? c->Stars() : 0;
}

void LevelStarCounterAdapter::SetStars(int value) {
    if (auto* c = counter_.get()) c->SetStars(value);
}
