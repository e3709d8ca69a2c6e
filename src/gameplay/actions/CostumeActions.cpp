/*
 * Carries out the two costume actions. Start has the controller injected; PlayAction checks its
 * records, asks the controller to equip, and then stores the ownership flags in the preferences. A
 * missing record ends the play before anything is stored, but a missing controller does not.
 */
#include "framework/Frame/MonoInjectionExtension.h"
#include "gameplay/actions/ActionEquipCostumizationElement.h"
#include "gameplay/actions/ActionReplaceCostumizationElement.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/prefs/PlayerPrefs.h"

void MarkCostumeElementOwned(const std::string& elementId) {
    // The id and suffix are joined without a separator: "hat1" gives "hat1unlocked" and
    // "hat1buyStatus". Changing a suffix would lose track of flags already saved.
    engine::PlayerPrefs::SetInt(elementId + "unlocked", 1);
    engine::PlayerPrefs::SetInt(elementId + "buyStatus", 1);
}

void ActionEquipCostumizationElement::Start() { Framework::MonoInjectionExtension::Inject(*this); }
void ActionEquipCostumizationElement::InjectFields(di::Injector& in) { in(costumizationSystemController); }

void ActionEquipCostumizationElement::PlayAction() {
    // Checked first, because both the equip call and the flags read the record.
    if (!equipedElement) {
        engine::Log::Error("ActionEquipCostumizationElement " + name() + ": names no costume element");
        return;
    }
    if (costumizationSystemController)
        costumizationSystemController->Equip(static_cast<int>(equipedElement->slot), equipedElement->elementId);
    else
        engine::Log::Error("ActionEquipCostumizationElement " + name() + ": no costume system in this scene");
    MarkCostumeElementOwned(equipedElement->elementId);
}

void ActionReplaceCostumizationElement::Start() { Framework::MonoInjectionExtension::Inject(*this); }
void ActionReplaceCostumizationElement::InjectFields(di::Injector& in) { in(costumizationSystemController); }

void ActionReplaceCostumizationElement::PlayAction() {
    if (!replaceThis || !onThis) {
        engine::Log::Error("ActionReplaceCostumizationElement " + name() + ": names no costume element to replace or to wear");
        return;
    }
    // The new element goes on only if the old one is worn, and into its own slot, which need not
    // be the old one's.
    if (costumizationSystemController &&
        costumizationSystemController->IsEquip(static_cast<int>(replaceThis->slot), replaceThis->elementId))
        costumizationSystemController->Equip(static_cast<int>(onThis->slot), onThis->elementId);
    MarkCostumeElementOwned(onThis->elementId);
}
