// One level's button on the map, in one of four looks: locked, won, the next to win, and the
// level loaded now (which pulses).
#pragma once

#include <string>

#include "framework/UIAnim/ScalePulsationDotTween.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class LevelMapItem : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> levelTMPTxt;
    engine::ObjRef<engine::GameObject> lockStateVisual;
    engine::ObjRef<engine::GameObject> unlockStateVisual;
    engine::ObjRef<engine::GameObject> currentLevelStateVisual;
    engine::ObjRef<ScalePulsationDotTween> scalePulsationDotTween;
    engine::ObjRef<engine::Button> chooseLevelBtn;
    int level = 0;

    engine::Event<> LockAction;
    engine::Event<> UnlockAction;
    engine::Event<> NewLevelAction;
    engine::Event<> ChooseButtonPressedAction;

    void Start() override;
    void OnDestroy() override { chooseClicked_.Reset(); }
    // The items are made at run time, one per level: a scenario names one by its level.
    std::string ScenarioKey() const override { return std::to_string(level); }

    void ChooseLvlBtnClickHandler() { ChooseButtonPressedAction.Invoke(); }
    void SetLevel(int _level);
    int GetLevel() const { return level; }

    void SetLockedState();
    void SetUnlockedState();
    void SetNewLevelState();
    void SetCurrentLevelState();
    void ResetScale();
    void EnablePulsation();

    static void Describe(engine::Fields<LevelMapItem>& f) {
        f("levelTMPTxt", &LevelMapItem::levelTMPTxt);
        f("lockStateVisual", &LevelMapItem::lockStateVisual);
        f("unlockStateVisual", &LevelMapItem::unlockStateVisual);
        f("currentLevelStateVisual", &LevelMapItem::currentLevelStateVisual);
        f("scalePulsationDotTween", &LevelMapItem::scalePulsationDotTween);
        f("chooseLevelBtn", &LevelMapItem::chooseLevelBtn);
    }

private:
    void ShowOnly(const engine::ObjRef<engine::GameObject>& shown, bool interactable);
    engine::Subscription chooseClicked_;
};
