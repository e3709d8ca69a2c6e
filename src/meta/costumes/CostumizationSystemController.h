// What the player wears: one element per slot, equipped with the elements linked to it, kept in
// the costume file of the data folder, and announced so that the costume nodes redraw.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "meta/costumes/CostumeList.h"
#include "meta/costumes/CostumizationDBController.h"
#include "meta/costumes/CostumizationSlotData.h"
#include "meta/costumes/ICostumizationSystemController.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/time/Behaviour.h"

class CostumizationSystemController : public engine::Behaviour,
                                      public di::IInjectable,
                                      public ICostumizationSystemController {
public:
    static constexpr const char* kFirstInitKey = "costumfirstInit";

    engine::ObjRef<CostumizationDBController> costumizationDBController;
    std::vector<CostumizationSlotData> slotsEquipment;
    engine::Event<> OnInitEnd;
    engine::Event<> OnEquiped;
    bool isInitialized = false;

    bool IsInitialized() const { return isInitialized; }

    void InjectFields(di::Injector& in) override;
    void Start() override;

    void Init();
    // Reads the worn list from the costume file. A missing or unreadable file is moved aside and
    // the start goes on from the defaults, as a first start does.
    void Load();
    void Save();

    std::string GetDefaultSkinId(CostumizationSlotTypeEnum slot) const { return costumes::DefaultElementId(slot); }
    // The slot's record; a slot asked for the first time gets one with its default, appended.
    CostumizationSlotData& GetCostumizationSlotData(CostumizationSlotTypeEnum slot);
    void Equip(CostumizationSlotTypeEnum slot, const std::string& _itemName);
    bool IsEquip(CostumizationSlotTypeEnum slot, const std::string& _itemName);
    // The worn element of the slot; a worn id the catalogue lacks is replaced by the default.
    CostumizationDBController::Element GetCurrentSpriteMeshDataInSlot(CostumizationSlotTypeEnum slot);
    const std::vector<CostumizationDBController::Element>& GetAllDatas() const;

    // The level actions' view of the same operations, by the slot's number.
    void Equip(int slot, const std::string& elementId) override {
        Equip(static_cast<CostumizationSlotTypeEnum>(slot), elementId);
    }
    bool IsEquip(int slot, const std::string& elementId) const override;

    static std::filesystem::path File();

private:
    void FirstStart();
    void FinishInit();
    CostumizationDBController::Element Find(const std::string& id) const;

    // The list as the file had it (its internal length and version), grown as records are added,
    // so that a file from an earlier build is written back as that build's list would be.
    CostumeList stored_;
    // The elements whose Equip is under way, outermost first: a link back to one of them is cut.
    std::vector<std::string> equipping_;
};
