/*
 * Owns what the player wears: it loads the worn list at start, changes it through Equip, saves it
 * and tells listeners. slotsEquipment is the working list, while stored_ mirrors it position by
 * position and also carries the list internals that go back into the file. Start injects the
 * catalogue, then either loads the file or dresses the player for the first time; both ways end in
 * FinishInit.
 */
#include "meta/costumes/CostumizationSystemController.h"

#include <algorithm>

#include "framework/Frame/MonoInjectionExtension.h"
#include "meta/costumes/CostumeFile.h"
#include "meta/costumes/CostumeFileError.h"
#include "platform/core/Log.h"
#include "platform/files/DamagedFile.h"
#include "platform/files/PersistentData.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
// GetAllDatas returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<CostumizationDBController::Element> kNoCatalogue;
}  // namespace

std::filesystem::path CostumizationSystemController::File() { return CostumeFile::FileIn(engine::PersistentData::Path()); }

void CostumizationSystemController::InjectFields(di::Injector& in) { in(costumizationDBController); }

void CostumizationSystemController::Start() {
    // Equip looks elements up in the catalogue, so injection has to precede Init.
    Framework::MonoInjectionExtension::Inject(*this);
    Init();
}

void CostumizationSystemController::Init() {
    if (engine::PlayerPrefs::GetInt(kFirstInitKey) == 1) Load();
    else FirstStart();
}

void CostumizationSystemController::FirstStart() {
    Equip(CostumizationSlotTypeEnum::HAT, "jungleHat");
    engine::PlayerPrefs::SetInt(kFirstInitKey, 1);
    FinishInit();
}

// The flag is set before the event, so a listener that asks IsInitialized already gets true.
void CostumizationSystemController::FinishInit() {
    isInitialized = true;
    OnInitEnd.Invoke();
}

void CostumizationSystemController::Load() {
    const auto file = File();
    CostumeList list;
    try {
        list = CostumeFile::Read(file);
    } catch (const CostumeFileError& e) {
        // Saving over it would lose what the player wore: it is kept, and the start goes on.
        std::string kept;
        // With an error code, exists reports a failure instead of throwing out of this handler.
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            try {
                kept = "; kept as " + engine::DamagedFile::KeepAside(file).string();
            } catch (const std::filesystem::filesystem_error& moveError) {
                kept = std::string("; it could not be kept aside (") + moveError.what() + ")";
            }
        }
        engine::Log::Error(std::string("COSTUMES: cannot read the worn costumes (") + e.what() + ")" + kept +
                           "; starting from the default costumes");
        // Both lists are emptied together to keep their positions matched. FirstStart then calls
        // FinishInit itself, hence the return.
        slotsEquipment.clear();
        stored_ = {};
        FirstStart();
        return;
    }
    slotsEquipment.clear();
    // Copies the capacity, version and sharing flag along with the records. The records are
    // refilled with push_back rather than Add, so loading does not advance those internals.
    stored_ = list;
    stored_.records.clear();
    for (const auto& record : list.records) {
        // An earlier build never wrote an empty record; one in the file is dropped, not worn.
        if (!record) continue;
        // The slot number is kept even if it names no slot, and a null id becomes empty text.
        // stored_ holds the null until the next Save, which rewrites the records from
        // slotsEquipment.
        slotsEquipment.emplace_back(static_cast<CostumizationSlotTypeEnum>(record->slot), record->id.value_or(""));
        stored_.records.push_back(record);
    }
    FinishInit();
}

void CostumizationSystemController::Save() {
    // The list is public: records added or removed past GetCostumizationSlotData still count.
    while (stored_.records.size() < slotsEquipment.size()) stored_.Add(CostumeRecord{});
    // Shrinking leaves capacity and version as they were; growth goes through Add, which updates
    // them.
    if (stored_.records.size() > slotsEquipment.size()) stored_.records.resize(slotsEquipment.size());
    for (std::size_t i = 0; i < slotsEquipment.size(); ++i)
        stored_.records[i] = CostumeRecord{static_cast<std::int32_t>(slotsEquipment[i].slotId), slotsEquipment[i].slotItem};
    // A failed write is logged and the change stays in memory.
    try {
        CostumeFile::Write(File(), stored_);
    } catch (const CostumeFileError& e) {
        engine::Log::Error(std::string("COSTUMES: cannot save the worn costumes: ") + e.what());
    }
}

// Finds the slot's entry or appends one with the default element, to both lists alike. The
// reference points into a vector, so a later append can invalidate it.
CostumizationSlotData& CostumizationSystemController::GetCostumizationSlotData(CostumizationSlotTypeEnum slot) {
    for (auto& data : slotsEquipment)
        if (data.slotId == slot) return data;
    slotsEquipment.emplace_back(slot, GetDefaultSkinId(slot));
    stored_.Add(CostumeRecord{static_cast<std::int32_t>(slot), slotsEquipment.back().slotItem});
    return slotsEquipment.back();
}

CostumizationDBController::Element CostumizationSystemController::Find(const std::string& id) const {
    auto* db = costumizationDBController.get();
    return db ? db->TryGetSpriteMeshDataByName(id) : nullptr;
}

void CostumizationSystemController::Equip(CostumizationSlotTypeEnum slot, const std::string& _itemName) {
    auto& data = GetCostumizationSlotData(slot);
    // A copy, because the next line overwrites the text it came from.
    const std::string before = data.slotItem;
    data.slotItem = _itemName;
    engine::Log::Debug(" ITEM NAME: " + _itemName);
    auto element = Find(_itemName);
    if (!element) {
        // Nothing could draw the unknown id: the slot goes back to what it wore, or to its default.
        std::string keep = Find(before) ? before : GetDefaultSkinId(slot);
        engine::Log::Error("COSTUMES: no costume element \"" + _itemName + "\" in the catalogue; " +
                           costumes::SlotName(slot) + " keeps \"" + keep + "\"");
        // Undoes the assignment above. This path neither saves nor raises OnEquiped.
        GetCostumizationSlotData(slot).slotItem = keep;
        return;
    }
    // The ids now being equipped, outermost first. If A links to B and B back to A, the list is A,
    // B when A turns up again, and that link is skipped instead of recursing forever.
    equipping_.push_back(_itemName);
    for (const auto& linked : element->linkedCostumizationElements) {
        if (!linked) continue;
        if (std::find(equipping_.begin(), equipping_.end(), linked->elementId) != equipping_.end()) {
            engine::Log::Error("COSTUMES: the linked elements of \"" + _itemName + "\" lead back to \"" +
                               linked->elementId + "\"; that link is not followed");
            continue;
        }
        // May append slots and move the vector, so `data` must not be used from here on.
        Equip(linked->slot, linked->elementId);
    }
    // Removing the id once its links are done lets two separate branches link to the same element.
    equipping_.pop_back();
    // Linked elements have saved and raised the event before this point: an element with two plain
    // links in the catalogue does so three times in all.
    Save();
    OnEquiped.Invoke();
}

// Not const: asking about a slot without an entry adds one with its default.
bool CostumizationSystemController::IsEquip(CostumizationSlotTypeEnum slot, const std::string& _itemName) {
    return GetCostumizationSlotData(slot).slotItem == _itemName;
}

// Leaves the list untouched; a slot without an entry is compared with its default id.
bool CostumizationSystemController::IsEquip(int slot, const std::string& elementId) const {
    auto s = static_cast<CostumizationSlotTypeEnum>(slot);
    for (const auto& data : slotsEquipment)
        if (data.slotId == s) return data.slotItem == elementId;
    return costumes::DefaultElementId(s) == elementId;
}

// An id missing from the catalogue is replaced by the slot's default, which also saves and raises
// OnEquiped. The result is nullptr if the default is missing too.
CostumizationDBController::Element CostumizationSystemController::GetCurrentSpriteMeshDataInSlot(CostumizationSlotTypeEnum slot) {
    if (auto element = Find(GetCostumizationSlotData(slot).slotItem)) return element;
    Equip(slot, GetDefaultSkinId(slot));
    return Find(GetDefaultSkinId(slot));
}

const std::vector<CostumizationDBController::Element>& CostumizationSystemController::GetAllDatas() const {
    auto* db = costumizationDBController.get();
    return db ? db->GetAllCostumizationSpriteMeshDatas() : kNoCatalogue;
}
