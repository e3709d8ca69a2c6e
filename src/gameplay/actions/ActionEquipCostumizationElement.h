// Equips a costume element when played and marks it unlocked and bought.
#pragma once

#include "gameplay/actions/ActionBase.h"
#include "gameplay/actions/ICostumizationSystem.h"
#include "platform/di/Injectable.h"

// Connects the action timer to the costume system: Start requests injection, which reaches the
// controller through InjectFields, and PlayAction uses it with the configured record. The other
// hooks are empty, so the end of the timer has no costume effect.
class ActionEquipCostumizationElement : public ActionBase, public di::IInjectable {
public:
    // Comes from injection, not from the described fields; it is null until then.
    ICostumizationSystemController* costumizationSystemController = nullptr;
    engine::RecordRef<CostumizationSpriteMeshData> equipedElement;

    void Start() override;
    void InjectFields(di::Injector& in) override;

    static void Describe(engine::Fields<ActionEquipCostumizationElement>& f) {
        f.Inherit<ActionBase>();
        f("equipedElement", &ActionEquipCostumizationElement::equipedElement);
    }

protected:
    void PlayAction() override;
    void ResumeAction() override {}
    void PauseAction() override {}
    void StopAction() override {}
};
