// The tabs of a shop: the one of the chosen slot looks chosen, the others not, and the choice is
// announced to the list. The slot shown first is the designer's (the hat unless set).
#pragma once

#include <vector>

#include "meta/costumes/CostumizationSlotTypeEnum.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class ShopCategoryButton;

class ShopCategoryController : public engine::Behaviour {
public:
    std::vector<engine::ObjRef<ShopCategoryButton>> shopCategoryButtons;
    CostumizationSlotTypeEnum startDirectory = CostumizationSlotTypeEnum::HAT;
    engine::Event<CostumizationSlotTypeEnum> CategoryChangedAction;

    // The slot chosen last (the first one until a tab is pressed).
    CostumizationSlotTypeEnum CurrentSlot() const { return current_; }

    void CategoryChoosed(CostumizationSlotTypeEnum slot);
    void ChangeCategory(CostumizationSlotTypeEnum slot);

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<ShopCategoryController>& f) {
        f("startDirectory", &ShopCategoryController::startDirectory);
    }

private:
    std::vector<engine::Subscription> clicks_;
    CostumizationSlotTypeEnum current_ = CostumizationSlotTypeEnum::HAT;
};
