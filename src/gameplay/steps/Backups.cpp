#include "framework/Frame/MonoInjectionExtension.h"
#include "gameplay/steps/GameObjectActiveStateBackup.h"
#include "gameplay/steps/LevelStepUIController.h"
#include "gameplay/steps/TransformPositionScaleBackup.h"
#include "platform/core/Transform.h"

void ChooseStateBackupBase::InjectFields(di::Injector& in) { in(levelStepUIController); }
void ChooseStateBackupBase::Start() { Framework::MonoInjectionExtension::Inject(*this); }

bool ChooseStateBackupBase::WorksNow() const {
    return levelStepUIController && StepIsWorking(levelStepUIController->currentCompletedStep);
}

engine::GameObject* GameObjectActiveStateBackup::Target() const {
    if (targetGameObject.WasSet()) return targetGameObject.get();  // a target that is gone stays gone
    return &gameObject();
}

void GameObjectActiveStateBackup::Save() {
    if (!WorksNow()) return;
    if (auto* target = Target()) {
        activeStatus = target->activeInHierarchy();
        saved_ = true;
    }
}

void GameObjectActiveStateBackup::Reset() {
    if (!WorksNow()) return;
    // Nothing recorded yet: hiding the object would be a guess, not a restore.
    if (auto* target = Target(); target && saved_) target->SetActive(activeStatus);
}

void TransformPositionScaleBackup::Save() {
    if (!WorksNow()) return;
    if (!trackedTransforms.WasSet()) trackedTransforms = &gameObject();
    auto* tracked = trackedTransforms.get();
    if (!tracked) return;
    savedPos = tracked->transform().position();
    savedScale = tracked->transform().localScale();
    saved_ = true;
}

void TransformPositionScaleBackup::Reset() {
    if (!WorksNow()) return;
    // Nothing recorded yet: the zero position of a fresh backup is no state to put back.
    auto* tracked = trackedTransforms.get();
    if (!tracked || !saved_) return;
    tracked->transform().SetPosition(savedPos);
    tracked->transform().SetLocalScale(savedScale);
}
