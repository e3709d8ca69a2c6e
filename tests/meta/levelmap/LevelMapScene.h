// The level map over real level loads: the level controller and starter, the map screen, a
// template of one level button (its three looks, its number, its star view and pulsation), and
// either one field filled with every level or a list of episodes; stepped at 60 Hz.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../../levels/LevelFixture.h"
#include "../../support/GameSceneFixture.h"
#include "framework/UIAnim/RegisterUIAnimTypes.h"
#include "levels/IStarCounter.h"
#include "levels/TotalStarsCounter.h"
#include "meta/levelmap/EpisodeController.h"
#include "meta/levelmap/LevelMapFiller.h"
#include "meta/levelmap/LevelMapItem.h"
#include "meta/levelmap/LevelMapView.h"
#include "meta/levelmap/LevelsField.h"
#include "meta/levelmap/RegisterLevelMapTypes.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/UiTypes.h"

namespace levelmaptest {

// One level button as the game's template has it, with the stars inside it.
inline constexpr const char* kItemTemplate = R"({"objects": [
  {"id": 1, "name": "Item", "components": [
    {"type": "LevelMapItem", "id": 2, "fields": {"levelTMPTxt": {"ref": 11}, "lockStateVisual": {"ref": 3},
      "unlockStateVisual": {"ref": 4}, "currentLevelStateVisual": {"ref": 5}, "scalePulsationDotTween": {"ref": 6},
      "chooseLevelBtn": {"ref": 8}}},
    {"type": "ScalePulsationDotTween", "id": 6},
    {"type": "LevelMapItemLevelLoader", "id": 7},
    {"type": "LevelMapItemStarShower", "id": 9, "fields": {"starViewUI": {"ref": 13}}}]},
  {"id": 3, "name": "Lock", "parent": 1},
  {"id": 4, "name": "Unlock", "parent": 1},
  {"id": 5, "name": "Current", "parent": 1},
  {"id": 10, "name": "Btn", "parent": 1, "components": [{"type": "Button", "id": 8}]},
  {"id": 12, "name": "Number", "parent": 1, "components": [{"type": "Text", "id": 11}]},
  {"id": 14, "name": "Stars", "parent": 1, "components": [
    {"type": "StarViewUI", "id": 13, "fields": {"star1Obj": {"ref": 15}, "star2Obj": {"ref": 16}, "star3Obj": {"ref": 17}}}]},
  {"id": 15, "name": "Star1", "parent": 14},
  {"id": 16, "name": "Star2", "parent": 14},
  {"id": 17, "name": "Star3", "parent": 14}
]})";

struct EpisodeDef {
    int minLevel, maxLevel, reqStars;
};

// The scene's star source, as the level's counter is at a win: its attempt earned two stars, and
// it reports gains.
class GainSource : public IStarCounter {
public:
    engine::Event<int> changed, added;
    engine::Event<int>& OnStarChanged() override { return changed; }
    engine::Event<int>& OnStarAdded() override { return added; }
    int CurrentStars() const override { return 2; }
    void SetCurrentStars(int) override {}
    int Stars() const override { return 0; }
    void SetStars(int) override {}
};

struct Episode {
    EpisodeController* controller = nullptr;
    LevelsField* field = nullptr;
};

struct MapScene {
    levelstest::LevelScene s;
    std::unique_ptr<engine::GameObject> itemTemplate;
    LevelMapView* view = nullptr;
    LevelsField* wholeField = nullptr;
    std::vector<Episode> episodes;
    GainSource gains;

    // With no episodes, one field filled with every level by a LevelMapFiller.
    void Start(int maxLevel, std::vector<EpisodeDef> defs = {}) {
        s.BuiltIn(1, maxLevel);
        auto more = [this, defs](engine::Scene& scene) {
            auto& registry = s.engine->registry();
            engine::RegisterUiTypes(registry);
            RegisterUIAnimTypes(registry);
            RegisterLevelMapTypes(registry);
            itemTemplate = std::move(engine::PrefabLoader(registry, &s.engine->resources()).BuildText(kItemTemplate, "item").front());
            scenetest::SceneObjects o(scene);
            auto& root = o.Obj("LevelMapView");
            view = &root.AddComponent<LevelMapView>();
            auto& visual = o.Obj("Visual", &root, false);
            view->visual = &visual;
            view->backBtn = &o.Btn("BackBtn", &visual);
            auto field = [&](engine::GameObject& parent) {
                auto& go = o.Obj("Levels", &parent);
                auto& f = go.AddComponent<LevelsField>();
                f.levelMapItemPrefab = itemTemplate.get();
                f.levelMapItemContainer = &go.transform();
                return &f;
            };
            if (defs.empty()) {
                wholeField = field(visual);
                visual.AddComponent<LevelMapFiller>().levelsField = wholeField;
            }
            for (auto& def : defs) {
                auto& go = o.Obj("Episode" + std::to_string(def.minLevel), &visual);
                Episode e;
                e.controller = &go.AddComponent<EpisodeController>();
                e.controller->minLevel = def.minLevel;
                e.controller->maxLevel = def.maxLevel;
                e.controller->reqStars = def.reqStars;
                e.controller->lockedState = &o.Obj("Locked", &go);
                e.controller->unlockedState = &o.Obj("Unlocked", &go);
                e.controller->reqStarTxt = &o.Txt("ReqStars", &go);
                e.field = field(go);
                e.controller->levelsField = e.field;
                episodes.push_back(e);
            }
        };
        auto bindings = [this](di::Container& c) {
            c.BindInstance<LevelMapView>(view);
            c.BindInstance<IStarCounter>(&gains);
            c.BindNewComponent<TotalStarsCounter>();
        };
        s.Start(maxLevel, false, more, bindings);
        s.Seconds(1.5f);  // the first level has loaded
    }
    // Shows the map and lets the fill run to its end.
    void Open() {
        view->Show();
        s.Frames(4);
    }
    LevelsField& field(std::size_t episode) { return episodes.empty() ? *wholeField : *episodes.at(episode).field; }
    TotalStarsCounter& totals() { return s.context->container().Resolve<TotalStarsCounter>(); }
};

}  // namespace levelmaptest
