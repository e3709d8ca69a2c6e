// A game scene reduced to the step bar, the backup controller, the choice panel and a level
// controller whose load events the test raises; level content is added as detached trees.
#pragma once

#include "../actions/ActionScene.h"
#include "gameplay/choose/ChoosePanelController.h"
#include "gameplay/steps/ActionShowChoosePanel.h"
#include "gameplay/steps/ChooseTrigger.h"
#include "gameplay/steps/LevelStepBackupController.h"
#include "gameplay/steps/LevelStepUIController.h"
#include "gameplay/triggers/HeroReachControllPointTrigger.h"
#include "levels/GameLevelController.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "services/ads/DummyAdSystem.h"
#include "services/audio/AudioChannels.h"
#include "services/audio/Vibration.h"
#include "platform/core/World.h"

namespace steptest {

using namespace actiontest;

// The three colours differ from one another, so a mark's colour alone tells which state the bar
// last painted it in.
const engine::Color kNormal{1, 1, 1}, kWin{0, 1, 0}, kLoose{1, 0, 0};

// Plain pointers that own nothing. They are gathered in one struct so that the whole set can be
// copied into the binding function below.
struct Game {
    GameLevelController* levels = nullptr;
    LevelStepUIController* bar = nullptr;
    LevelStepBackupController* backup = nullptr;
    ChoosePanelController* panel = nullptr;
    ChoosePanelView* view = nullptr;
};

constexpr int kCells = 4;

// Use it in this order: construct, add the level content, call Loaded, then drive the panel or the
// bar. The bar picks its layout when the load event is raised, so points added later do not count
// towards it.
struct StepScene {
    Game game;
    std::unique_ptr<ActionScene> s;
    engine::GameObject* level = nullptr;
    // Counts the openings of every panel made through Panel, added together.
    int opens = 0;

    // `layouts`: the bar's layouts for one to that many marks (3 or 4).
    explicit StepScene(int layouts = 3) {
        // The context is attached by hand further down, because its bindings point at components
        // that can only be created once this scene's world exists.
        s = std::make_unique<ActionScene>(nullptr, false);
        auto& world = s->engine.world();
        auto& levelsObject = world.CreateGameObject("GameLevelController");
        levelsObject.SetActive(false);  // only its load events are used
        game.levels = &levelsObject.AddComponent<GameLevelController>();
        auto& services = world.CreateGameObject("Services");
        game.backup = &services.AddComponent<LevelStepBackupController>();
        game.bar = &services.AddComponent<LevelStepUIController>();
        // Layout n holds n marks, so 3 layouts make 1 + 2 + 3 = 6 marks. With 3 the fourth
        // container is left unassigned here, which is the scene without a four-mark layout. Any
        // number above 3 goes to the fourth container, so a fifth layout would replace it.
        for (int layout = 1; layout <= layouts; ++layout) {
            auto& cont = world.CreateGameObject("Step" + std::to_string(layout), &services);
            for (int k = 0; k < layout; ++k) {
                auto& mark = world.CreateGameObject("Mark" + std::to_string(k + 1), &cont);
                auto& cell = mark.AddComponent<LevelUIStepCell>();
                cell.currentImg = &mark.AddComponent<engine::Image>();
                cell.normalColor = kNormal;
                cell.winColor = kWin;
                cell.looseColor = kLoose;
                // This grey is none of the three state colours, so a mark that reads as normal
                // after a load was really painted by the bar.
                cell.currentImg->color = engine::Color{0.5f, 0.5f, 0.5f};
            }
            (layout == 1   ? game.bar->step1Cont
             : layout == 2 ? game.bar->step2Cont
             : layout == 3 ? game.bar->step3Cont
                           : game.bar->step4Cont) = &cont;
        }
        auto& panelObject = world.CreateGameObject("ChoosePanel");
        game.panel = &panelObject.AddComponent<ChoosePanelController>();
        game.view = &panelObject.AddComponent<ChoosePanelView>();
        auto& visual = world.CreateGameObject("Visual", &panelObject);
        game.view->visual = &visual;
        for (int k = 0; k < kCells; ++k)
            game.view->choosPanelCells.emplace_back(
                &world.CreateGameObject("Cell" + std::to_string(k), &visual).AddComponent<ChoosPanelCell>());
        // The cells are children of this object, so hiding it takes them all out of the active
        // hierarchy and Shown starts at 0.
        visual.SetActive(false);

        // The binding function holds its own copy of the pointers. The copy must come after the
        // last of them is set, or that one would be bound as null.
        Game g = game;
        // What the panel and its cells ask for besides: the sound, the vibration, ads, reports.
        auto* sound = &world.CreateGameObject("SoundAudioSystem").AddComponent<SoundAudioSystem>();
        s->AttachContext([g, sound](di::Container& c) {
            c.BindInstance<IAudioSystem>(sound);
            c.BindShared<Framework::Interfaces::IVibrationSystem, TapticVibrationSystem>();
            c.BindNewComponent<Framework::Managers::Ads::BaseAdSystem, DummyAdSystem>();
            c.BindNewComponent<Framework::Managers::Statistics::StatisticSystemController>();
            c.BindInstance<GameLevelController>(g.levels);
            c.BindInstance<LevelStepUIController>(g.bar);
            c.BindInstance<LevelStepBackupController>(g.backup);
            c.BindInstance<ChoosePanelController>(g.panel);
            c.BindInstance<ChoosePanelView>(g.view);
        });
        level = &world.CreateGameObject("Level");
        s->Frames(1);
    }

    // Without a parent the object goes under the level. The component comes back before its next
    // frame, so a test can still fill in its fields before Loaded.
    template <class T>
    T& Add(const std::string& name, engine::GameObject* parent = nullptr) {
        auto& go = s->engine.world().CreateGameObject(name, parent ? parent : level);
        return go.AddComponent<T>();
    }
    // All actions write to the scene's one journal, so its lines show the order in which different
    // actions ran, such as "Consequence2.play" before "Consequence3.play".
    RecordingAction& Action(const std::string& name) {
        auto& go = s->engine.world().CreateGameObject(name, level);
        auto& a = go.AddComponent<RecordingAction>();
        a.journal = &s->journal;
        return a;
    }
    void ControlPoints(int n) {
        for (int i = 0; i < n; ++i) Add<HeroReachControllPointTrigger>("Point" + std::to_string(i + 1));
    }
    // Makes one option per entry, true for a right one: {false, true, true} gives the winning
    // indexes 1 and 2.
    ActionShowChoosePanel& Panel(const std::string& name, std::vector<bool> right) {
        auto& a = Add<ActionShowChoosePanel>(name);
        for (bool r : right) {
            ChooseData d;
            d.winChooseAnimData.winChoose = r;
            a.chooseDatas.push_back(d);
        }
        // The listener keeps a pointer to this scene, so the scene must not be moved once a panel
        // exists. It also counts as one listener wherever a test checks the size of the event.
        a.OnChoosePanelOpen.Add([this](int) { ++opens; });
        return a;
    }
    // Choice numbers start at 1 while Pick counts cells from 0, so Pick(1) answers the choice with
    // number 2.
    ChooseTrigger& Choice(ActionShowChoosePanel& panel, int number, RecordingAction& consequence) {
        auto& t = Add<ChooseTrigger>("Choice" + std::to_string(number));
        t.actionShowChoosePanel = &panel;
        t.targetNumberOfChoose = number;
        t.listiners = {Entry(consequence, ActionType::PLAY)};
        return t;
    }
    // The level content is in place: started, then the load announced.
    void Loaded() {
        s->Frames(1);
        game.levels->OnLoadFinished().Invoke();
    }
    // Marks count from 1 within the layout chosen at load. A number outside that layout throws
    // from at() instead of reading a wrong cell.
    engine::Color Mark(int k) const { return game.bar->LevelUIStepCells.at(k - 1)->currentImg->color; }
    void Frames(int n) { s->Frames(n); }
    // A tap on a cell of the panel.
    void Pick(int i) { game.view->Cell(i)->OnClick(); }
    // Asks for the state in the hierarchy, so a cell counts only while both it and the panel's
    // visual are active.
    int Shown() const {
        int n = 0;
        for (auto& cell : game.view->choosPanelCells) n += cell->gameObject().activeInHierarchy();
        return n;
    }
};

}  // namespace steptest
