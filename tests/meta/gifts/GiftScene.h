// The win flow's scene with the gifts on it: the gift box (its prize mark and a row of marks), the
// gift window, the prize list and the costume system over a small catalogue. A level is won through
// the real win flow; Next goes on to the following level and starts it.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "../../gameplay/flow/FlowScene.h"
#include "meta/costumes/CostumizationDBController.h"
#include "meta/costumes/CostumizationSystemController.h"
#include "meta/gifts/GiftController.h"
#include "meta/gifts/GiftPrizeGiverFactory.h"
#include "meta/gifts/GiftRewardGiverController.h"
#include "meta/gifts/GiftRewardGiverView.h"
#include "meta/gifts/GiftView.h"
#include "platform/files/PersistentData.h"
#include "platform/ui/Image.h"

namespace gifttest {

using Slot = CostumizationSlotTypeEnum;

// Both ends are inclusive. The prize is resolved through Element while the scene is built, so an
// id without a record there puts a null prize in the factory's list.
struct Range {
    int minLevel, maxLevel;
    std::string prize;  // an element of Catalogue()
};

// Tests fill this with designated initializers, which have to follow the order of the fields here.
struct GiftSetup {
    std::vector<Range> ranges = {{1, 3, "crown"}, {4, 5, "tiara"}};
    int marks = 4;             // marks in the box's row
    int storedLastRange = 0;   // "lastGettedMaxLevelPrize" before the run; 0: none stored
    int maxCompleted = -1;     // levels completed before the win; -1: the ones before it
};

// The flow scene is the last member because its construction runs Build, which fills the members
// above. Declared earlier, their initializers would run after Build and wipe what it set. It is
// also destroyed first, while the records its components point to still exist.
struct GiftScene {
    // A deque, since the catalogue and the prize list keep pointers to the records and
    // emplace_back leaves existing elements in place.
    std::deque<CostumizationSpriteMeshData> records;
    std::unique_ptr<engine::PersistentData::Scope> dataFolder;
    CostumizationSystemController* system = nullptr;
    GiftPrizeGiverFactory* factory = nullptr;
    GiftView* box = nullptr;
    GitftViewProgressIcon* prizeMark = nullptr;
    std::vector<GitftViewProgressIcon*> marks;
    GiftRewardGiverView* window = nullptr;
    GiftRewardGiverController* giver = nullptr;
    GiftController* gifts = nullptr;
    flowtest::FlowScene s;

    // By the time the body runs, Build has bound both controllers, so they can be resolved here.
    GiftScene(int level, GiftSetup setup = {}) : s(level, 0, Options(this, setup)) {
        giver = &s.container().Resolve<GiftRewardGiverController>();
        gifts = &s.container().Resolve<GiftController>();
        // Zero is a real value, no level completed, so only a negative one keeps what the flow
        // scene set.
        if (setup.maxCompleted >= 0) s.levels->maxCompletedLevel = setup.maxCompleted;
        s.Frames(1);
    }

    // The setup is captured by value, so the stored callback does not depend on the caller's
    // reference.
    static flowtest::FlowOptions Options(GiftScene* self, const GiftSetup& setup) {
        flowtest::FlowOptions o;
        o.more = [self, setup](flowtest::FlowScene& scene, di::Container& c) { self->Build(scene, c, setup); };
        return o;
    }

    void Build(flowtest::FlowScene& scene, di::Container& c, const GiftSetup& setup) {
        // Set before the costume system exists, so that its file belongs to this scene's own
        // folder.
        dataFolder = std::make_unique<engine::PersistentData::Scope>(scene.dir.path());
        // With 0 the key stays absent and Stored reads -1. A stored 5 exhausts the default ranges,
        // as none ends above it.
        if (setup.storedLastRange > 0) engine::PlayerPrefs::SetInt(GiftController::kLastRangeKey, setup.storedLastRange);
        auto* db = &scene.Obj("CostumizationDB").AddComponent<CostumizationDBController>();
        // The first row fixes the tuple type that the braced rows convert to. Each slot used has
        // one default, and both prizes are hats, so wearing one replaces jungleHat.
        for (auto [id, slot, isDefault] : {std::tuple{"jungleHat", Slot::HAT, true}, {"jungleTop", Slot::TOP_CLOTHES, true},
                                           {"jungleDown", Slot::DOWN_CLOTHES, true}, {"hair9", Slot::HAIR, true},
                                           {"crown", Slot::HAT, false}, {"tiara", Slot::HAT, false}}) {
            auto& r = records.emplace_back();
            r.elementId = id;
            r.slot = slot;
            r.defaultScin = isDefault;
            r.avaibleForBonus = !isDefault;
            r.shopIcon = engine::Sprite::Create(std::string(id) + "_icon", 8, 8);
            db->costumizationDatas.push_back(&r);
        }
        system = &scene.Obj("CostumizationSystem").AddComponent<CostumizationSystemController>();

        factory = &scene.Obj("GiftPrizeGiverFactory").AddComponent<GiftPrizeGiverFactory>();
        // Has to follow the catalogue loop, because Element searches the records filled there.
        for (const auto& r : setup.ranges) factory->prizeList.push_back({r.minLevel, r.maxLevel, Element(r.prize)});

        // Under the win screen, as in the game scene: the box leaves with it.
        auto& boxRoot = scene.Obj("GiftBox", scene.w.visual);
        auto* visual = &scene.Obj("Visual", &boxRoot, false);
        // A mark starts unlit: its Unlit child is on and its Lit child off.
        auto mark = [&](const std::string& name, engine::GameObject* parent) {
            auto& go = scene.Obj(name, parent);
            auto* icon = &go.AddComponent<GitftViewProgressIcon>();
            icon->deActiveState = &scene.Obj("Unlit", &go);
            icon->activeState = &scene.Obj("Lit", &go, false);
            return icon;
        };
        // The prize mark sits beside the row, not in it, so MarksShown and MarksLit leave it out.
        prizeMark = mark("PrizeMark", visual);
        auto* row = &scene.Obj("Progress", visual);
        for (int i = 0; i < setup.marks; ++i) marks.push_back(mark("Mark" + std::to_string(i + 1), row));
        box = &boxRoot.AddComponent<GiftView>();
        box->visual = visual;
        box->giftProgressVisualCont = row;
        box->prizeSlot = &scene.Obj("PrizeIcon", visual).AddComponent<engine::Image>();
        box->prizeView = prizeMark;
        for (auto* m : marks) box->gitftViewProgressIcons.emplace_back(m);

        // The window has a root of its own: under the win screen it could not show while that
        // screen is hidden.
        auto& windowRoot = scene.Obj("GiftRewardGiverView");
        auto* windowVisual = &scene.Obj("Visual", &windowRoot, false);
        window = &windowRoot.AddComponent<GiftRewardGiverView>();
        window->visual = windowVisual;
        window->getButton = &scene.Btn("Get", windowVisual);
        window->looseItButton = &scene.Btn("LooseIt", windowVisual);
        window->giftIconSlot = &scene.Obj("Icon", windowVisual).AddComponent<engine::Image>();

        c.BindInstance<CostumizationDBController>(db);
        c.BindInstance<CostumizationSystemController>(system);
        c.BindInstance<GiftView>(box);
        c.BindInstance<GiftRewardGiverView>(window);
        c.BindInstance<GiftPrizeGiverFactory>(factory);
        c.BindNewComponent<GiftRewardGiverController>();
        c.BindNewComponent<GiftController>();
    }

    // The pointer goes into records and lives as long as the fixture. An unknown id gives null,
    // which the tests comparing shop icons do not check for.
    const CostumizationSpriteMeshData* Element(const std::string& id) const {
        for (const auto& r : records)
            if (r.elementId == id) return &r;
        return nullptr;
    }

    // The real win of the loaded level, up to its win state.
    void Win() {
        s.win->WinGame();
        // Stops at the first frame showing the win state, so later waits count from there. After
        // 30 s it gives up silently, and the caller has to assert the state.
        for (float t = 0; t < 30 && !s.w.win->activeInHierarchy(); t += flowtest::kStep) s.Frames(1);
    }
    // Next on the win screen, and the following level loaded and started.
    void Next() {
        // The load's finish is raised by hand between the click and the start, so no waiting for a
        // load is needed.
        s.w.next->onClick.Invoke();
        s.levels->OnLoadFinished().Invoke();
        s.starter->StartLevel();
        s.Frames(1);
    }

    // Asks the whole hierarchy, since the box can keep its own flag on while the win screen above
    // it is off.
    bool BoxShown() const { return box->visual->activeInHierarchy(); }
    // Counts the marks' own flags, whether or not the box is visible. Range 1 to 3 shows two of
    // the four, as its last level has the prize mark.
    int MarksShown() const {
        int n = 0;
        for (auto* m : marks) n += m->gameObject().activeSelf();
        return n;
    }
    // A mark that is switched off may still have its Lit child on, so both flags are needed.
    int MarksLit() const {
        int n = 0;
        for (auto* m : marks) n += m->gameObject().activeSelf() && m->activeState->activeSelf();
        return n;
    }
    bool PrizeLit() const { return prizeMark->gameObject().activeSelf() && prizeMark->activeState->activeSelf(); }
    bool WindowShown() const { return window->visual->activeInHierarchy(); }
    bool LooseItShown() const { return window->looseItButton->gameObject().activeSelf(); }
    std::string Worn(Slot slot) { return system->GetCostumizationSlotData(slot).slotItem; }
    // A missing key reads as -1, which keeps it apart from a stored 0.
    static int Stored(const std::string& key) { return engine::PlayerPrefs::GetInt(key, -1); }
};

}  // namespace gifttest
