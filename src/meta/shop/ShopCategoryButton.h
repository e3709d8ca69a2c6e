// One tab of a shop: the slot it lists, its chosen and not-chosen looks, and a press that names
// the slot. A scenario names the tab by its slot (`ShopCategoryButton[HAT].btn`).
#pragma once

#include <string>

#include "meta/costumes/CostumizationSlotTypeEnum.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"

class ShopCategoryButton : public engine::Behaviour {
public:
    engine::ObjRef<engine::Button> btn;
    engine::ObjRef<engine::GameObject> notChoosedState;
    engine::ObjRef<engine::GameObject> choosedState;
    CostumizationSlotTypeEnum slot = CostumizationSlotTypeEnum::HAIR;
    engine::Event<CostumizationSlotTypeEnum> CategoryBtnClickedAction;

    void SetChoosedState();
    void SetNotChoosedState();

    std::string ScenarioKey() const override { return costumes::SlotName(slot); }

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<ShopCategoryButton>& f) {
        f("btn", &ShopCategoryButton::btn);
        f("notChoosedState", &ShopCategoryButton::notChoosedState);
        f("choosedState", &ShopCategoryButton::choosedState);
        f("slot", &ShopCategoryButton::slot);
    }

private:
    engine::Subscription click_;
};
