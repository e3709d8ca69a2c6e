/*
 * Connects a node to the costume controller: it subscribes on Start, redraws on the controller's
 * events, and lets go on destruction. Drawing itself is left to the derived class.
 */
#include "meta/costumes/CostumizationNodeBase.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void CostumizationNodeBase::Start() {
    // Must come first, as it fills the controller reference read next.
    Framework::MonoInjectionExtension::Inject(*this);
    auto* controller = costumizationSystemController.get();
    if (!controller) return;
    initEnd_ = controller->OnInitEnd.Subscribe([this] { OnInitEnd(); });
    equiped_ = controller->OnEquiped.Subscribe([this] { OnEquip(); });
    // If the controller finished before this node started, its event has already passed, so the
    // node draws now.
    if (controller->IsInitialized()) UpdateNode();
}

// The handlers capture this, so they must not outlive the node.
void CostumizationNodeBase::OnDestroy() {
    initEnd_.Reset();
    equiped_.Reset();
}

void CostumizationNodeBase::UpdateNode() {
    auto* controller = costumizationSystemController.get();
    if (!controller) return;
    // The lookup may itself equip the slot's default; with no element to be found the node keeps
    // its drawing.
    if (auto element = controller->GetCurrentSpriteMeshDataInSlot(slot)) Draw(*element);
}

void CostumizationNodeBase::ReportMissingPart(const CostumizationSpriteMeshData& element, std::size_t part) const {
    engine::Log::Error("COSTUMES: " + gameObject().name() + " draws part " + std::to_string(part) + " but \"" +
                       element.elementId + "\" has " + std::to_string(element.sprite.size()) + " parts");
}
