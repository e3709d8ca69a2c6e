// The costume shop over a catalogue made in memory: what each cell shows for its flags and the
// worn list, and what a press on it does in each state.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>

#include "../../platform/prefs/RawDb.h"
#include "ShopScene.h"

namespace {

using shoptest::ShopScene;
using shoptest::Slot;

std::map<std::string, std::string> Looks(const ShopScene& s) {
    std::map<std::string, std::string> out;
    for (auto& i : shoptest::Catalogue()) out[i.id] = s.Look(i.id);
    return out;
}

// The hat tab first: the worn hat marked, the others by their flags, the bonus hat and every
// other slot's elements hidden; the cells in catalogue order under the list, which starts at
// its top.
TEST(ShopItems, TheFirstCategoryShowsEachHatByItsState) {
    ShopScene s(0);
    EXPECT_EQ(Looks(s), (std::map<std::string, std::string>{{"jungleHat", "Worn"},
                                                            {"cap", "Price"},
                                                            {"crown", "Video"},
                                                            {"tiara", "hidden"},
                                                            {"jungleTop", "hidden"},
                                                            {"jungleDown", "hidden"},
                                                            {"hair9", "hidden"},
                                                            {"vest", "hidden"},
                                                            {"scarf", "hidden"},
                                                            {"wallBlue", "missing"}}));
    // No tab offers the home's slots: their elements get no cell.
    ASSERT_EQ(s.items->shopItemCellList.size(), shoptest::Catalogue().size() - 1);
    for (std::size_t i = 0; i < s.items->shopItemCellList.size(); ++i) {
        auto* cell = s.items->shopItemCellList[i].get();
        EXPECT_EQ(cell->itemId, shoptest::Catalogue()[i].id);
        EXPECT_EQ(cell->gameObject().parent(), &s.items->listContainer->gameObject());
        EXPECT_EQ(cell->ScenarioKey(), cell->itemId);
    }
    EXPECT_EQ(s.items->listContainer->localPosition().y, 0);
    EXPECT_EQ(s.Cell("cap")->buyState->priceText->text, "100");
    // A worn element counts as owned from the moment the shop shows it.
    EXPECT_EQ(ShopScene::Stored("jungleHatbuyStatus"), 1);
    EXPECT_EQ(ShopScene::Stored("capbuyStatus"), -1);
}

// Each tab shows its own slot's elements and looks chosen; the others look not chosen.
TEST(ShopCategories, ATabShowsItsSlotAndLooksChosen) {
    ShopScene s(0);
    s.Tab(Slot::TOP_CLOTHES);
    EXPECT_EQ(s.Look("jungleTop"), "Worn");
    EXPECT_EQ(s.Look("vest"), "Price");
    EXPECT_EQ(s.Look("scarf"), "Owned");
    EXPECT_EQ(s.Look("cap"), "hidden");
    for (auto* tab : s.tabs) {
        bool chosen = tab->slot == Slot::TOP_CLOTHES;
        EXPECT_EQ(tab->choosedState->activeSelf(), chosen) << tab->ScenarioKey();
        EXPECT_EQ(tab->notChoosedState->activeSelf(), !chosen) << tab->ScenarioKey();
    }
    EXPECT_EQ(s.items->currentSlot, Slot::TOP_CLOTHES);
}

// A tab shows its list from the top, wherever the last one was scrolled to.
TEST(ShopCategories, ATabShowsItsListFromTheTop) {
    ShopScene s(0);
    s.items->listContainer->SetLocalPosition({0, 900, 0});
    s.Tab(Slot::DOWN_CLOTHES);
    EXPECT_EQ(s.items->listContainer->localPosition().y, 0);
}

// A shop whose first tab is another slot's (the base shop's) lists that slot's elements first.
TEST(ShopCategories, TheListStartsWithTheFirstTabsSlot) {
    ShopScene s(0, shoptest::Catalogue(), true, Slot::TOP_CLOTHES);
    EXPECT_EQ(s.items->currentSlot, Slot::TOP_CLOTHES);
    EXPECT_EQ(s.Look("vest"), "Price");
    EXPECT_EQ(s.Look("cap"), "hidden");
}

// A bonus element stays away, whatever the tab, until its unlocked flag is stored; then it shows
// in its category with the state its flags give.
TEST(ShopItems, ABonusElementShowsOnlyOnceUnlocked) {
    ShopScene s(0);
    for (Slot tab : {Slot::HAIR, Slot::HAT, Slot::TOP_CLOTHES, Slot::DOWN_CLOTHES, Slot::HAT}) {
        s.Tab(tab);
        EXPECT_EQ(s.Look("tiara"), "hidden");
    }
    engine::PlayerPrefs::SetInt("tiaraunlocked", 1);
    s.Tab(Slot::TOP_CLOTHES);
    EXPECT_EQ(s.Look("tiara"), "hidden");
    s.Tab(Slot::HAT);
    EXPECT_EQ(s.Look("tiara"), "Price");
    engine::PlayerPrefs::SetInt("tiarabuyStatus", 1);
    s.Tab(Slot::HAT);
    EXPECT_EQ(s.Look("tiara"), "Owned");
}

// Short of the price: the press opens the coin offer and buys nothing; the price is red until
// the balance reaches it, then white.
TEST(ShopBuy, ShortOfThePriceOpensTheOfferAndBuysNothing) {
    ShopScene s(90);
    auto* price = s.Cell("cap")->buyState->priceText.get();
    EXPECT_EQ(price->color, ShopItemBuyState::kShort);
    s.Press("cap");
    EXPECT_TRUE(s.offerView->visual->activeSelf());
    EXPECT_EQ(s.coins->CurrentValue(), 90);
    EXPECT_EQ(ShopScene::Stored("capbuyStatus"), -1);
    EXPECT_EQ(s.Worn(Slot::HAT), "jungleHat");
    EXPECT_EQ(s.Count("product", "BUY SKIN: cap"), 0);
    EXPECT_EQ(s.Look("cap"), "Price");
    s.coins->SetCurrentValue(99);
    EXPECT_EQ(price->color, ShopItemBuyState::kShort);
    s.coins->SetCurrentValue(100);
    EXPECT_EQ(price->color, ShopItemBuyState::kAffordable);
}

// Transactions committed to the store's write-ahead log so far: its commit frames (a frame
// header whose size-after-commit is set) of the log's current generation (the header's salts).
int WalCommits(const std::filesystem::path& store) {
    std::ifstream in(store.string() + "-wal", std::ios::binary);
    std::vector<unsigned char> wal((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto word = [&](std::size_t at) {
        return (std::uint32_t{wal[at]} << 24) | (std::uint32_t{wal[at + 1]} << 16) | (std::uint32_t{wal[at + 2]} << 8) |
               std::uint32_t{wal[at + 3]};
    };
    if (wal.size() < 32) return 0;
    std::size_t page = word(8);
    int commits = 0;
    for (std::size_t at = 32; at + 24 + page <= wal.size(); at += 24 + page)
        if (word(at + 8) == word(16) && word(at + 12) == word(20) && word(at + 4) != 0) ++commits;
    return commits;
}

// From 150 a price of 100 leaves 50: the owned flag and the balance reach the store's file in
// one transaction; the element is worn and its cell marked, with both events.
TEST(ShopBuy, APurchaseStoresFlagAndBalanceTogetherAndWears) {
    ShopScene s(150);
    s.coins->Save();
    const int before = WalCommits(s.prefs->file());
    ASSERT_GT(before, 0);
    s.Press("cap");
    EXPECT_EQ(WalCommits(s.prefs->file()) - before, 1);
    prefstest::RawDb raw(s.prefs->file());
    auto stored = [&](const std::string& key) {
        return raw.One(("SELECT value FROM prefs WHERE key = '" + key + "'").c_str());
    };
    EXPECT_EQ(stored("capbuyStatus"), "1");
    EXPECT_EQ(stored("currentcoinValue"), "50");
    EXPECT_EQ(s.coins->CurrentValue(), 50);
    EXPECT_EQ(s.Worn(Slot::HAT), "cap");
    EXPECT_EQ(s.Look("cap"), "Worn");
    EXPECT_EQ(s.Look("jungleHat"), "Owned");
    EXPECT_EQ(s.Count("product", "BUY SKIN: cap"), 1);
    EXPECT_EQ(s.Count("product", "EQUIP SKIN: cap"), 1);
    // The worn cell's press does nothing.
    s.Press("cap");
    EXPECT_EQ(s.coins->CurrentValue(), 50);
    EXPECT_EQ(s.Count("product", "BUY SKIN: cap"), 1);
}

// A for-sale state that has sold its element takes no second payment for the rest of the run,
// even when put back on sale with the coins to pay again.
TEST(ShopBuy, ASoldElementIsNeverChargedTwice) {
    ShopScene s(300);
    s.Press("cap");
    auto* cell = s.Cell("cap");
    cell->buyState->Enable(cell->itemBtn.get(), cell->costumizationData, 100);
    s.Press("cap");
    EXPECT_EQ(s.coins->CurrentValue(), 200);
    EXPECT_EQ(s.Count("product", "BUY SKIN: cap"), 1);
}

// A default element never bought shows as owned and is worn by a press, for nothing.
TEST(ShopEquip, ADefaultElementEquipsWithoutPayment) {
    ShopScene s(500);
    s.Tab(Slot::TOP_CLOTHES);
    ASSERT_EQ(s.Look("scarf"), "Owned");
    s.Press("scarf");
    EXPECT_EQ(s.Worn(Slot::TOP_CLOTHES), "scarf");
    EXPECT_EQ(s.coins->CurrentValue(), 500);
    EXPECT_EQ(s.Look("scarf"), "Worn");
    EXPECT_EQ(s.Look("jungleTop"), "Owned");
    EXPECT_EQ(s.Count("product", "EQUIP SKIN: scarf"), 1);
}

// Going back and forth between tabs re-states the cells each time; the press still equips once.
TEST(ShopEquip, SwitchingTabsLeavesOnePressOneEquip) {
    ShopScene s(0);
    int equips = 0;
    auto watch = s.system->OnEquiped.Subscribe([&] { ++equips; });
    for (Slot tab : {Slot::TOP_CLOTHES, Slot::HAT, Slot::TOP_CLOTHES, Slot::HAIR, Slot::TOP_CLOTHES})
        s.Tab(tab);
    s.Press("scarf");
    EXPECT_EQ(s.Count("product", "EQUIP SKIN: scarf"), 1);
    EXPECT_EQ(equips, 1);
}

// A free element: with no rewarded video ready the press does nothing at all; with one, the
// finished video gives and wears it, with the reward's events.
TEST(ShopFree, NoVideoReadyMeansNothingHappens) {
    ShopScene s(0, shoptest::Catalogue(), false);
    s.Press("crown");
    s.Seconds(3);
    EXPECT_EQ(s.Worn(Slot::HAT), "jungleHat");
    EXPECT_EQ(ShopScene::Stored("crownbuyStatus"), -1);
    EXPECT_EQ(s.Reports("product"), std::vector<std::string>{"SHOP OPENED"});
    EXPECT_EQ(s.Look("crown"), "Video");
}

TEST(ShopFree, AFinishedVideoGivesAndWearsTheElement) {
    ShopScene s(0);
    s.Press("crown");
    s.Seconds(3);
    EXPECT_EQ(s.Worn(Slot::HAT), "crown");
    EXPECT_EQ(ShopScene::Stored("crownbuyStatus"), 1);
    EXPECT_EQ(s.Look("crown"), "Worn");
    for (const char* e : {"REWARD START", "REWARD FINISH", "SKIN FOR REWARD", "EQUIP SKIN: crown",
                          "REWARD: BUY SCIN crown "})
        EXPECT_EQ(s.Count("product", e), 1) << e;
}

// The window: its camera on while it is open, the opening reported, the close reported to
// whoever listens.
TEST(ShopWindow, OpensWithItsCameraAndReportsTheClose) {
    ShopScene s(0);
    EXPECT_TRUE(s.camera->activeSelf());
    EXPECT_TRUE(s.view->visual->activeSelf());
    EXPECT_EQ(s.Count("product", "SHOP OPENED"), 1);
    int closed = 0;
    auto watch = s.shop->OnShopClosed.Subscribe([&] { ++closed; });
    s.view->closeShopBtn->onClick.Invoke();
    EXPECT_FALSE(s.camera->activeSelf());
    EXPECT_FALSE(s.view->visual->activeSelf());
    EXPECT_EQ(closed, 1);
}

}  // namespace
