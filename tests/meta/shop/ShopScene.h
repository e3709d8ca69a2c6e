// The costume shop as the game scene holds it, on a catalogue made in memory: the window with its
// four body tabs, the list made from a cell template, the coin offer, the costume system, the coin
// balance, the ad system on the simulated network and the statistic controller writing to the
// journal. Stepped at a fixed 0.25 s in a fresh data dir.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "../../support/GameSceneFixture.h"
#include "../../support/ReportSystems.h"
#include "framework/Models/CoinValueModel.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "levels/GameLevelController.h"
#include "meta/costumes/CostumizationDBController.h"
#include "meta/costumes/CostumizationSystemController.h"
#include "meta/offers/CoinRewardOfferController.h"
#include "meta/offers/CoinRewardOfferView.h"
#include "meta/offers/RegisterOfferTypes.h"
#include "meta/shop/BaseShopWindowController.h"
#include "meta/shop/RegisterShopTypes.h"
#include "meta/shop/ShopCategoryButton.h"
#include "meta/shop/ShopCategoryController.h"
#include "meta/shop/ShopItemCell.h"
#include "meta/shop/ShopItemsController.h"
#include "meta/shop/ShopWindowController.h"
#include "meta/shop/ShopWindowView.h"
#include "platform/files/PersistentData.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UiTypes.h"
#include "services/ads/AppLovinAdSystem.h"
#include "services/analytics/TessalAnalytics.h"

namespace shoptest {

using Slot = CostumizationSlotTypeEnum;

// Builds a running costume shop for tests and gives them handles to drive and read it. The
// constructor turns a list of Item into database records, builds the offer, window, tabs and cell
// template by hand, binds the controllers and views in the container, then shows the shop and lets
// the simulated ad network settle. Tests act through Tab and Press, which fire a button's click
// event and step one frame, and read the result with Look, Worn and Stored.
struct Item {
    std::string id;
    Slot slot = Slot::HAT;
    int price = 0;
    bool defaultScin = false;
    bool reward = false;
    bool bonus = false;
};

// The body's three defaults, worn by a first start, and for-sale, free and bonus elements.
inline std::vector<Item> Catalogue() {
    // The braces fill Item in field order: id, slot, price, defaultScin, reward, bonus. Fields
    // left out keep their defaults, so "crown" is free for a video and "tiara" costs 300 but is a
    // bonus. Tests compare the cells with this order, and "wallBlue" sits last because its slot
    // has no tab and so no cell.
    return {{"jungleHat", Slot::HAT, 0, true},
            {"jungleTop", Slot::TOP_CLOTHES, 0, true},
            {"jungleDown", Slot::DOWN_CLOTHES, 0, true},
            {"hair9", Slot::HAIR, 0, true},
            {"cap", Slot::HAT, 100},
            {"crown", Slot::HAT, 0, false, true},
            {"tiara", Slot::HAT, 300, false, false, true},
            {"vest", Slot::TOP_CLOTHES, 100},
            {"scarf", Slot::TOP_CLOTHES, 0, true},
            {"wallBlue", Slot::HOME_BG, 300}};
}

struct ShopScene : scenetest::GameSceneFixture {
    // As a member it is in force before the constructor's body makes its first object, and it ends
    // only after the members below are gone.
    engine::PersistentData::Scope dataFolder{dir.path()};
    // The database keeps plain pointers to these records. A deque leaves its elements in place as
    // it grows at the end, where a vector could move them and leave those pointers dangling.
    std::deque<CostumizationSpriteMeshData> records;
    CostumizationDBController* db = nullptr;
    CostumizationSystemController* system = nullptr;
    CoinValueModel* coins = nullptr;
    ShopWindowView* view = nullptr;
    ShopWindowController* shop = nullptr;
    ShopCategoryController* categories = nullptr;
    std::vector<ShopCategoryButton*> tabs;
    ShopItemsController* items = nullptr;
    CoinRewardOfferView* offerView = nullptr;
    CoinRewardOfferController* offer = nullptr;
    engine::GameObject* camera = nullptr;

    // Static because its result goes to the base class's constructor, before any member of the
    // scene exists.
    static sdk::DesktopSdkOptions Options(bool rewardedReady) {
        sdk::DesktopSdkOptions options;
        options.ads.initDelay = 0.25f;
        // 10000 s is far beyond what a test steps through, so without rewardedReady the video is
        // still loading when the test ends.
        options.ads.loadDelay = rewardedReady ? 0.25f : 10000.0f;
        options.ads.rewardedLength = 2.0f;
        options.ads.closeEarlyAfter = 1.0f;
        return options;
    }

    explicit ShopScene(int coinBalance, std::vector<Item> catalogue = Catalogue(), bool rewardedReady = true,
                       Slot firstTab = Slot::HAT)
        : GameSceneFixture(Options(rewardedReady)) {
        engine::RegisterUiTypes(f.engine.registry());
        RegisterShopTypes(f.engine.registry());
        RegisterOfferTypes(f.engine.registry());
        camera = &Obj("ShopCamera");
        camera->SetTag(ShopWindowController::kCameraTag);
        auto& levelsObject = Obj("GameLevelController", nullptr, false);
        auto* levels = &levelsObject.AddComponent<GameLevelController>();

        db = &Obj("CostumizationDB").AddComponent<CostumizationDBController>();
        // The records take the catalogue's order, which the cells of the list are later checked
        // against. The catalogue itself is a by-value parameter and may go once the strings are
        // copied.
        for (auto& i : catalogue) {
            auto& r = records.emplace_back();
            r.elementId = i.id;
            r.slot = i.slot;
            r.price = i.price;
            r.defaultScin = i.defaultScin;
            r.avaibleForReward = i.reward;
            r.avaibleForBonus = i.bonus;
            db->costumizationDatas.push_back(&r);
        }
        system = &Obj("CostumizationSystem").AddComponent<CostumizationSystemController>();

        auto& offerRoot = Obj("CoinRewardOfferView");
        offerView = &offerRoot.AddComponent<CoinRewardOfferView>();
        offerView->visual = &Obj("Visual", &offerRoot, false);
        offerView->getButton = &Btn("Get", offerView->visual.get());
        offerView->closeButton = &Btn("Close", offerView->visual.get());
        offerView->coinTxt = &objects.Txt("Coins", offerView->visual.get());

        auto& shopRoot = Obj("ShopWindowView");
        view = &shopRoot.AddComponent<ShopWindowView>();
        auto& visual = Obj("Visual", &shopRoot, false);
        view->visual = &visual;
        view->closeShopBtn = &Btn("Close", &visual);
        auto& tabsRoot = Obj("Tabs", &visual);
        // These four slots decide what the shop can list: an element of another slot, such as
        // HOME_BG, gets no cell.
        for (Slot s : {Slot::HAIR, Slot::HAT, Slot::TOP_CLOTHES, Slot::DOWN_CLOTHES}) {
            auto& tab = Obj(costumes::SlotName(s), &tabsRoot);
            auto* b = &tab.AddComponent<ShopCategoryButton>();
            b->slot = s;
            b->btn = &tab.AddComponent<engine::Button>();
            b->choosedState = &Obj("Choosed", &tab);
            b->notChoosedState = &Obj("NotChoosed", &tab);
            tabs.push_back(b);
        }
        auto& list = Obj("List", &visual);
        auto& content = Obj("Content", &list);
        engine::GameObject& cell = MakeCellTemplate(visual);
        // The tabs find their buttons when they awake: added after the buttons, as in a file.
        tabsRoot.SetActive(false);  // awakes with the first tab the designer set
        categories = &tabsRoot.AddComponent<ShopCategoryController>();
        // Has to be set while the tabs' root is inactive, since waking it on the next line is what
        // uses the value.
        categories->startDirectory = firstTab;
        tabsRoot.SetActive(true);
        items = &list.AddComponent<ShopItemsController>();
        items->shopCategoryController = categories;
        items->listContainer = &content.transform();
        items->itemCellPrefab = &cell;
        // Starts the list away from its top, so that a y of 0 after opening shows the shop moved
        // it there.
        content.transform().SetLocalPosition({0, -500, 0});

        // Objects built above are bound as instances, while the container makes the rest itself.
        // The ad system is bound under its base type, which is the type to resolve it by.
        Attach([this, levels](di::Container& c) {
            c.BindInstance<GameLevelController>(levels);
            c.BindInstance<CostumizationDBController>(db);
            c.BindInstance<CostumizationSystemController>(system);
            c.BindShared<CoinValueModel>({}, {}, &CoinValueModel::Init);
            c.BindNewComponent<TessalAnalytics>();
            c.BindNewComponent<Framework::Managers::Statistics::StatisticSystemController>();
            c.BindNewComponent<Framework::Managers::Ads::BaseAdSystem, AppLovinAdSystem>();
            c.BindInstance<CoinRewardOfferView>(offerView);
            c.BindNewComponent<CoinRewardOfferController>();
            c.BindInstance<ShopWindowView>(view);
            c.BindNewComponent<ShopWindowController>();
        });
        auto& container = this->container();
        coins = &container.Resolve<CoinValueModel>();
        // The balance is in place before the window is shown, so the prices are first drawn
        // against the coins the test asked for.
        coins->SetCurrentValue(coinBalance);
        shop = &container.Resolve<ShopWindowController>();
        offer = &container.Resolve<CoinRewardOfferController>();
        scenetest::RegisterReportSystems(container.Resolve<Framework::Managers::Statistics::StatisticSystemController>());
        auto& ads = container.Resolve<Framework::Managers::Ads::BaseAdSystem>();
        ads.loadAdEnableStatus();
        ads.Init();
        Frames(1);
        shop->Show();
        // At 0.25 s a step this is 24 steps, well past the 0.25 s of start-up and 0.25 s of
        // loading. A test may therefore press a free element at once.
        Seconds(6.0f);  // the network is up and the rewarded video loaded, when it loads at all
    }

    // A cell with its icon, its one button and the four states, each with its own look.
    engine::GameObject& MakeCellTemplate(engine::GameObject& parent) {
        // The template is made inactive and serves only as the pattern for the list's cells. The
        // names given to the state visuals below are the very strings Look returns, so renaming
        // one changes what the tests must expect.
        auto& cell = Obj("CellTemplate", &parent, false);
        auto* c = &cell.AddComponent<ShopItemCell>();
        c->itemIcon = &Obj("Icon", &cell).AddComponent<engine::Image>();
        c->itemBtn = &cell.AddComponent<engine::Button>();
        auto look = [&](ShopItemState& s, const char* name) { s.visual = &Obj(name, &cell, false); };
        auto* normal = &cell.AddComponent<ShopItemNormalState>();
        look(*normal, "Owned");
        auto* buy = &cell.AddComponent<ShopItemBuyState>();
        look(*buy, "Price");
        // The text hangs under the visual that the look call has just created, so the two lines
        // can't be swapped.
        buy->priceText = &objects.Txt("PriceText", buy->visual.get());
        auto* equip = &cell.AddComponent<ShopItemEquipState>();
        look(*equip, "Worn");
        auto* free = &cell.AddComponent<ShopItemFreeState>();
        look(*free, "Video");
        c->buyedState = normal;
        c->buyState = buy;
        c->equipState = equip;
        c->freeState = free;
        return cell;
    }

    // Searches the list in order and skips references whose object is gone. The result is null
    // when no cell has the id, as for an element whose slot has no tab.
    ShopItemCell* Cell(const std::string& id) const {
        for (auto& ref : items->shopItemCellList)
            if (auto* c = ref.get(); c && c->itemId == id) return c;
        return nullptr;
    }
    // The look the cell shows: "hidden" or the name of its one visible state.
    std::string Look(const std::string& id) const {
        // No cell at all and a cell that is merely switched off are told apart, as "missing" and
        // "hidden". An inactive parent hides a cell too, so with the window closed every existing
        // cell reads "hidden".
        auto* c = Cell(id);
        if (!c) return "missing";
        if (!c->gameObject().activeInHierarchy()) return "hidden";
        std::string shown;
        // Should two states be on together their names are joined, as in "Price+Worn", so a
        // comparison with a single name fails. With none on, the result is empty.
        for (auto* s : std::vector<ShopItemState*>{c->buyedState.get(), c->buyState.get(), c->equipState.get(),
                                                   c->freeState.get()})
            if (s->visual->activeSelf()) shown += (shown.empty() ? "" : "+") + s->visual->name();
        return shown;
    }
    // The id must have a cell, since the result of Cell is used unchecked. The click event is
    // raised directly, whether or not the cell is on screen, and the frame after it lets the
    // effects settle.
    void Press(const std::string& id) {
        Cell(id)->itemBtn->onClick.Invoke();
        Frames(1);
    }
    // Pressing the tab already chosen is allowed and makes the list read the stored flags again. A
    // slot without a tab presses nothing and just runs a frame.
    void Tab(Slot s) {
        for (auto* t : tabs)
            if (t->slot == s) t->btn->onClick.Invoke();
        Frames(1);
    }
    std::string Worn(Slot s) { return system->GetCostumizationSlotData(s).slotItem; }
    // The fallback of -1 tells a key that was never written from a stored 0. It reads the
    // preferences directly, past the shop's own objects.
    static int Stored(const std::string& key) { return engine::PlayerPrefs::GetInt(key, -1); }
};

}  // namespace shoptest
