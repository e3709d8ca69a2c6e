// Swaps a worn costume element for another when played; the new one is marked unlocked and
// bought whether or not the swap happened.
#pragma once

#include "gameplay/actions/ActionBase.h"
#include "gameplay/actions/ICostumizationSystem.h"
#include "platform/di/Injectable.h"

class ActionReplaceCostumizationElement : public ActionBase, public di::IInjectable {
public:
    ICostumizationSystemController* costumizationSystemController = nullptr;
    engine::RecordRef<CostumizationSpriteMeshData> replaceThis;
    engine::RecordRef<CostumizationSpriteMeshData> onThis;

    void Start() override;
    void InjectFields(di::Injector& in) override;

    static void Describe(engine::Fields<ActionReplaceCostumizationElement>& f) {
        f.Inherit<ActionBase>();
        f("replaceThis", &ActionReplaceCostumizationElement::replaceThis);
        f("onThis", &ActionReplaceCostumizationElement::onThis);
    }

protected:
    void PlayAction() override;
    void ResumeAction() override {}
    void PauseAction() override {}
    void StopAction() override {}
};
