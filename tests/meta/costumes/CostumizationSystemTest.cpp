// The worn list over real starts of a scene: the first start, later starts from the file, the
// defaults of slots asked for later, equipping with links (and a circle of links), unknown ids,
// and a file that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>

#include "CostumeScene.h"
#include "meta/costumes/CostumeFile.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using costumetest::CostumeScene;
using costumetest::Element;
using Slot = CostumizationSlotTypeEnum;

std::vector<std::string> FileRecords(const std::filesystem::path& file) {
    std::vector<std::string> out;
    for (auto& r : CostumeFile::Read(file).records) out.push_back(std::to_string(r->slot) + ":" + r->id.value_or("null"));
    return out;
}

const std::vector<std::string> kJungle = {"1:jungleHat", "2:jungleTop", "3:jungleDown"};

int CountLines(const enginetest::LogCapture& log, const std::string& part) {
    return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(),
                                          [&](auto& l) { return l.text.find(part) != std::string::npos; }));
}

// A fresh install wears the hat with the two elements it brings, stores the file and the key,
// and tells the nodes once that the list is ready.
TEST(CostumizationSystem, FirstStartWearsTheHatWithItsLinks) {
    CostumeScene s;
    s.WriteJungle();
    int initEnds = 0;
    std::vector<engine::Subscription> subs;
    s.before = [&](CostumizationSystemController& c) { subs.push_back(c.OnInitEnd.Subscribe([&] { ++initEnds; })); };
    s.Start();
    EXPECT_EQ(s.Worn(), kJungle);
    EXPECT_TRUE(s.system->IsInitialized());
    EXPECT_EQ(initEnds, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("costumfirstInit"), 1);
    EXPECT_EQ(FileRecords(s.File()), kJungle);
}

// A later start takes the list from the file as it is, without equipping anything.
TEST(CostumizationSystem, ALaterStartWearsTheStoredList) {
    CostumeScene s;
    s.WriteJungle();
    s.Write({"cap", 1});
    s.Start();
    s.system->Equip(Slot::HAT, "cap");
    s.Restart();
    EXPECT_EQ(s.Worn(), (std::vector<std::string>{"1:cap", "2:jungleTop", "3:jungleDown"}));
    EXPECT_TRUE(s.system->IsInitialized());
}

// Asking for a slot not in the list appends its default; the request alone is not saved.
TEST(CostumizationSystem, ASlotAskedForLaterGetsItsDefaultAppended) {
    CostumeScene s;
    s.WriteJungle();
    s.Start();
    auto& carpet = s.system->GetCostumizationSlotData(Slot::HOME_CARPET);
    EXPECT_EQ(carpet.slotItem, "carpet1");
    EXPECT_EQ(s.Worn().back(), "9:carpet1");
    EXPECT_EQ(FileRecords(s.File()), kJungle);
    EXPECT_EQ(s.system->GetDefaultSkinId(static_cast<Slot>(10)), "");
}

// Two links: three saves and three notifications, the inner equips first; the file at each
// notification already holds what that equip set.
TEST(CostumizationSystem, EquippingWithTwoLinksSavesAndNotifiesThreeTimes) {
    CostumeScene s;
    s.WriteJungle();
    s.Write({"pirateHat", 1, {"Costumes/pirateTop", "Costumes/pirateDown"}});
    s.Write({"pirateTop", 2});
    s.Write({"pirateDown", 3});
    s.Start();
    std::vector<std::vector<std::string>> seen;
    auto sub = s.system->OnEquiped.Subscribe([&] { seen.push_back(FileRecords(s.File())); });
    s.system->Equip(Slot::HAT, "pirateHat");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (std::vector<std::string>{"1:pirateHat", "2:pirateTop", "3:jungleDown"}));
    EXPECT_EQ(seen[1], (std::vector<std::string>{"1:pirateHat", "2:pirateTop", "3:pirateDown"}));
    EXPECT_EQ(seen[2], seen[1]);
    EXPECT_TRUE(s.system->IsEquip(Slot::TOP_CLOTHES, "pirateTop"));
}

// The shop's order: owned first, then for a video, then by price, the loaded order among equals.
TEST(CostumizationDB, OrdersTheCatalogueStably) {
    CostumeScene s;
    s.folders = {"First", "Second"};
    s.Write({"A", 1, {}, true, false, 100}, "First");
    s.Write({"B", 1, {}, false, true, 50}, "First");
    s.Write({"C", 1, {}, false, false, 10}, "Second");
    s.Write({"D", 1, {}, true, false, 0}, "Second");
    s.Write({"E", 1, {}, false, false, 10}, "Second");
    s.Start();
    std::vector<std::string> ids;
    for (auto* e : s.db->GetAllCostumizationSpriteMeshDatas()) ids.push_back(e->ElementId());
    EXPECT_EQ(ids, (std::vector<std::string>{"D", "A", "B", "C", "E"}));
    EXPECT_EQ(s.db->TryGetSpriteMeshDataByName("B")->price, 50);
    EXPECT_EQ(s.db->TryGetSpriteMeshDataByName("b"), nullptr);
}

// A worn id the content no longer has is replaced by the default when asked for, and saved.
TEST(CostumizationSystem, AWornIdGoneFromTheCatalogueFallsBackToTheDefault) {
    CostumeScene s;
    s.WriteJungle();
    s.Write({"cap", 1});
    s.Start();
    s.system->Equip(Slot::HAT, "cap");
    std::filesystem::remove(s.content.path() / "Costumes/cap.json");
    s.Restart();
    EXPECT_EQ(s.Worn()[0], "1:cap");
    auto* worn = s.system->GetCurrentSpriteMeshDataInSlot(Slot::HAT);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->ElementId(), "jungleHat");
    EXPECT_EQ(FileRecords(s.File())[0], "1:jungleHat");
}

struct DamageCase {
    const char* name;
    std::string bytes;  // empty: no file at all
};

class DamagedCostumeFile : public ::testing::TestWithParam<DamageCase> {};

// The key says the first start is done but the file is gone or unreadable: the damaged file is
// kept aside, one error is logged, and the start ends as a first start does.
TEST_P(DamagedCostumeFile, IsKeptAsideAndTheStartGoesOnFromTheDefaults) {
    CostumeScene s;
    s.WriteJungle();
    engine::PlayerPrefs::SetInt("costumfirstInit", 1);
    const bool present = !GetParam().bytes.empty();
    if (present) testsupport::WriteFile(s.File(), GetParam().bytes);
    int initEnds = 0;
    std::vector<engine::Subscription> subs;
    s.before = [&](CostumizationSystemController& c) { subs.push_back(c.OnInitEnd.Subscribe([&] { ++initEnds; })); };
    enginetest::LogCapture log;
    s.Start();
    EXPECT_EQ(CountLines(log, "COSTUMES: cannot read the worn costumes"), 1);
    EXPECT_TRUE(s.system->IsInitialized());
    EXPECT_EQ(initEnds, 1);
    EXPECT_EQ(s.Worn(), kJungle);
    EXPECT_EQ(FileRecords(s.File()), kJungle);
    std::vector<std::filesystem::path> kept;
    for (auto& entry : std::filesystem::directory_iterator(s.data.path()))
        if (entry.path().filename().string().starts_with("costumSave.dat.damaged-")) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), present ? 1u : 0u);
    if (present) {
        EXPECT_EQ(testsupport::ReadFile(kept[0]), GetParam().bytes);
        EXPECT_TRUE(log.Contains(kept[0].string()));
    }
}

INSTANTIATE_TEST_SUITE_P(CostumizationSystem, DamagedCostumeFile,
                         ::testing::Values(DamageCase{"Missing", ""}, DamageCase{"Garbage", "not a costume file"},
                                           DamageCase{"Truncated", std::string("\0\1\0\0\0", 5)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Content whose links lead back round: the equip ends, everything in the circle is worn, and
// the cut is reported once.
TEST(CostumizationSystem, ACircleOfLinksIsCutWithOneError) {
    CostumeScene s;
    s.WriteJungle();
    s.Write({"ringHat", 1, {"Costumes/ringTop"}});
    s.Write({"ringTop", 2, {"Costumes/ringHat"}});
    s.Start();
    enginetest::LogCapture log;
    s.system->Equip(Slot::HAT, "ringHat");
    EXPECT_EQ(CountLines(log, "lead back to \"ringHat\""), 1);
    EXPECT_TRUE(s.system->IsEquip(Slot::HAT, "ringHat"));
    EXPECT_TRUE(s.system->IsEquip(Slot::TOP_CLOTHES, "ringTop"));
    EXPECT_EQ(FileRecords(s.File())[1], "2:ringTop");
}

// An id the catalogue lacks is reported by name; the slot keeps a valid element: what it wore,
// or its default when what it wore is not valid either.
TEST(CostumizationSystem, AnUnknownIdIsReportedAndTheSlotKeepsAValidElement) {
    CostumeScene s;
    s.WriteJungle();
    s.Write({"cap", 1});
    s.Start();
    s.system->Equip(Slot::HAT, "cap");
    int equips = 0;
    auto sub = s.system->OnEquiped.Subscribe([&] { ++equips; });
    enginetest::LogCapture log;
    s.system->Equip(Slot::HAT, "noSuchHat");
    EXPECT_EQ(CountLines(log, "\"noSuchHat\""), 1);
    EXPECT_TRUE(s.system->IsEquip(Slot::HAT, "cap"));
    EXPECT_EQ(equips, 0);
    EXPECT_EQ(FileRecords(s.File())[0], "1:cap");

    s.system->GetCostumizationSlotData(Slot::HAIR).slotItem = "gone";
    s.system->Equip(Slot::HAIR, "alsoGone");
    EXPECT_TRUE(s.system->IsEquip(Slot::HAIR, "hair9"));
}

// A list read from a file is written back with the file's internal length and version, grown as
// the .NET list would grow it.
TEST(CostumizationSystem, AStoredListKeepsItsInternals) {
    CostumeScene s;
    s.WriteJungle();
    CostumeList list;
    list.records = {CostumeRecord{1, "jungleHat"}};
    list.capacity = 1;
    list.version = 7;
    CostumeFile::Write(s.File(), list);
    engine::PlayerPrefs::SetInt("costumfirstInit", 1);
    s.Start();
    s.system->Equip(Slot::TOP_CLOTHES, "jungleTop");
    auto stored = CostumeFile::Read(s.File());
    EXPECT_EQ(stored.records.size(), 2u);
    EXPECT_EQ(stored.capacity, 2);
    EXPECT_EQ(stored.version, 8);

    // Records put into the list by hand are saved with the rest.
    s.system->slotsEquipment.emplace_back(Slot::HOME_BG, "wall1");
    s.system->Save();
    EXPECT_EQ(FileRecords(s.File()).back(), "4:wall1");
    s.system->slotsEquipment.resize(1);
    s.system->Save();
    EXPECT_EQ(FileRecords(s.File()), (std::vector<std::string>{"1:jungleHat"}));
}

}  // namespace
