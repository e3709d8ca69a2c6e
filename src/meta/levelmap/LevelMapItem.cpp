/*
 * Switches one level button between its looks and tells listeners about the change. The state
 * setters go through ShowOnly for the visuals and the button, then stop or start the pulsation. A
 * click is only passed on as ChooseButtonPressedAction; its subscribers decide what a press does.
 */
#include "meta/levelmap/LevelMapItem.h"

void LevelMapItem::Start() {
    if (auto* b = chooseLevelBtn.get()) chooseClicked_ = b->onClick.Subscribe([this] { ChooseLvlBtnClickHandler(); });
    if (auto* pulse = scalePulsationDotTween.get()) pulse->SetEnabled(false);
}

void LevelMapItem::SetLevel(int _level) {
    level = _level;
    if (auto* t = levelTMPTxt.get()) t->text = std::to_string(level);
}

void LevelMapItem::ShowOnly(const engine::ObjRef<engine::GameObject>& shown, bool interactable) {
    if (auto* b = chooseLevelBtn.get()) b->interactable = interactable;
    // Compares the addresses of the fields, not the objects they hold, so shown must be one of
    // this item's own three references; a copy would turn all the visuals off.
    for (auto* visual : {&lockStateVisual, &unlockStateVisual, &currentLevelStateVisual})
        if (auto* go = visual->get()) go->SetActive(visual == &shown);
}

void LevelMapItem::SetLockedState() {
    LockAction.Invoke();
    ShowOnly(lockStateVisual, false);
    ResetScale();
}

void LevelMapItem::SetUnlockedState() {
    UnlockAction.Invoke();
    ShowOnly(unlockStateVisual, true);
    ResetScale();
}

void LevelMapItem::SetNewLevelState() {
    NewLevelAction.Invoke();
    ShowOnly(unlockStateVisual, true);
    ResetScale();
}

void LevelMapItem::SetCurrentLevelState() {
    // Raises no event, so listeners keep what the last locked, unlocked or new-level call told
    // them.
    ShowOnly(currentLevelStateVisual, true);
    EnablePulsation();
}

void LevelMapItem::ResetScale() {
    if (auto* pulse = scalePulsationDotTween.get()) pulse->SetEnabled(false);
    transform().SetLocalScale({1, 1, 1});
}

void LevelMapItem::EnablePulsation() {
    transform().SetLocalScale({1, 1, 1});
    if (auto* pulse = scalePulsationDotTween.get()) pulse->SetEnabled(true);
}
