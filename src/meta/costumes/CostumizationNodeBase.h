// What both kinds of costume node share: the slot they show, and redrawing once the worn list is
// ready and after every equip, whatever slot changed.
#pragma once

#include "meta/costumes/CostumizationSystemController.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class CostumizationNodeBase : public engine::Behaviour, public di::IInjectable {
public:
    engine::ObjRef<CostumizationSystemController> costumizationSystemController;
    CostumizationSlotTypeEnum slot = CostumizationSlotTypeEnum::HAIR;

    void InjectFields(di::Injector& in) override { in(costumizationSystemController); }
    void Start() override;
    void OnDestroy() override;

    void OnInitEnd() { UpdateNode(); }
    void OnEquip() { UpdateNode(); }
    void UpdateNode();

    static void Describe(engine::Fields<CostumizationNodeBase>& f) { f("slot", &CostumizationNodeBase::slot); }

protected:
    // Gives the node's renderers the parts of `element`, the worn element of its slot.
    virtual void Draw(const CostumizationSpriteMeshData& element) = 0;
    // The node has more renderers than the element has parts: those keep their drawing.
    void ReportMissingPart(const CostumizationSpriteMeshData& element, std::size_t part) const;

private:
    engine::Subscription initEnd_, equiped_;
};
