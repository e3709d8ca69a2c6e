/*
 * Listens to the animation actions under the root and keeps the id of the last one played. Save
 * copies that id and Reset replays the action bearing it, both only at the working steps.
 */
#include "gameplay/steps/AnimationBackup.h"

#include "gameplay/presentation/ActionPlayAnimation.h"

void AnimationBackup::Start() {
    ChooseStateBackupBase::Start();
    animationPlayActions.clear();
    if (auto* root = animRootTransform.get())
        for (auto* action : root->GetComponentsInChildren<ActionPlayAnimation>()) {
            animationPlayActions.emplace_back(action);
            handlers_.push_back(action->OnPlayAction.Add([this](int id) { currentAnimationId = id; }));
        }
}

void AnimationBackup::OnDestroy() {
    // Handlers sit at the same index as their actions, so both lists must grow together; an action
    // already gone is skipped.
    for (std::size_t i = 0; i < animationPlayActions.size() && i < handlers_.size(); ++i)
        if (auto* action = animationPlayActions[i].get()) action->OnPlayAction.Remove(handlers_[i]);
    handlers_.clear();
}

void AnimationBackup::Save() {
    if (!WorksNow()) return;
    savedAnimationId = currentAnimationId;
}

void AnimationBackup::Reset() {
    if (!WorksNow()) return;
    // A copy: playing an action may raise its event, which only changes the current id.
    auto actions = animationPlayActions;
    for (auto& action : actions)
        if (auto* a = action.get(); a && a->GetInstanceID() == savedAnimationId) a->Play();
}
