// A game scene reduced to the choice panel and what it talks to: the ad system on the simulated
// ad network, the statistic controller with the product analytics writing to the journal, the
// step bar and the backup controller. Stepped at a fixed 0.25 s in a fresh data dir.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../support/GameSceneFixture.h"
#include "framework/Interfaces/IAudioSystem.h"
#include "framework/Interfaces/IVibrationSystem.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "gameplay/choose/ChoosPanelCell.h"
#include "gameplay/choose/ChoosePanelCellTutHandShower.h"
#include "gameplay/choose/ChoosePanelController.h"
#include "gameplay/choose/ChoosePanelView.h"
#include "gameplay/steps/ActionShowChoosePanel.h"
#include "gameplay/steps/GameObjectActiveStateBackup.h"
#include "gameplay/steps/LevelStepBackupController.h"
#include "gameplay/steps/LevelStepUIController.h"
#include "levels/GameLevelController.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/AppLovinAdSystem.h"
#include "services/analytics/StatisticSystems.h"
#include "services/analytics/TessalAnalytics.h"

namespace choosetest {

constexpr float kStep = 0.25f;
const engine::Color kPicked{0, 1, 0}, kUnpicked{1, 1, 1};

// The sound channel's plays, with the game time they happened at.
class SoundLog : public IAudioSystem {
public:
    std::function<double()> now;
    std::vector<std::pair<double, std::shared_ptr<engine::AudioClip>>> plays;
    void Mute() override {}
    void PlayBgMusic(const std::shared_ptr<engine::AudioClip>&, float, bool, bool) override {}
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float, bool, bool) override { plays.emplace_back(now(), clip); }
    engine::Event<>& OnAudioSourceMuted() override { return muted_; }
    engine::Event<>& OnAudioSourceUnmuted() override { return unmuted_; }
    void Unmute() override {}
    void Muffle() override {}
    void UnMuffle() override {}
    void MuteVolume() override {}
    void UnmuteVolume() override {}

private:
    engine::Event<> muted_, unmuted_;
};

// The haptic back end is inert; this one counts the light taps the panel asks for.
class VibrationLog : public Framework::Interfaces::IVibrationSystem {
public:
    int light = 0;
    void Cancel() override {}
    void VibrationOn() override {}
    void VibrationOff() override {}
    void LightVibrate() override { ++light; }
    void MediumVibrate() override {}
    void HardVibrate() override {}
};

struct Cell {
    ChoosPanelCell* cell = nullptr;
    engine::GameObject* blockMask = nullptr;
    engine::GameObject* right = nullptr;
    engine::GameObject* wrong = nullptr;
    engine::GameObject* choosed = nullptr;
    engine::GameObject* notChoosed = nullptr;
    engine::Image* background = nullptr;
    engine::GameObject* hand = nullptr;
    ChoosePanelCellTutHandShower* shower = nullptr;
};

struct PanelOptions {
    int cells = 4;
    std::vector<int> rewarded;  // cell indices
    bool stepBar = true;
    std::vector<TutHandShowerData> tutorial;  // given to every cell
};

struct PanelScene : scenetest::GameSceneFixture {
    SoundLog sound;
    VibrationLog vibration;
    GameLevelController* levels = nullptr;
    LevelStepUIController* bar = nullptr;
    LevelStepBackupController* backup = nullptr;
    ChoosePanelView* view = nullptr;
    ChoosePanelController* panel = nullptr;
    Framework::Managers::Ads::BaseAdSystem* ads = nullptr;
    std::vector<Cell> cells;
    std::vector<int> picks;  // what the controller announced

    static sdk::SimulatedAdConfig Ads() {
        sdk::SimulatedAdConfig c;
        c.initDelay = 0.25f;
        c.loadDelay = 0.25f;
        c.rewardedLength = 4.0f;
        c.closeEarlyAfter = 1.0f;
        return c;
    }
    static sdk::DesktopSdkOptions Options() {
        sdk::DesktopSdkOptions options;
        options.ads = Ads();
        return options;
    }

    explicit PanelScene(PanelOptions o = {}) : GameSceneFixture(Options(), kStep) {
        sound.now = [this] { return time; };

        auto& levelsObject = Obj("GameLevelController");
        levelsObject.SetActive(false);  // only its level number is read
        levels = &levelsObject.AddComponent<GameLevelController>();
        auto& services = Obj("Services");
        backup = &services.AddComponent<LevelStepBackupController>();
        if (o.stepBar) bar = &services.AddComponent<LevelStepUIController>();

        // Built as a scene file loads it: the panel's root closed, the view added last.
        auto& root = Obj("ChoosePanel");
        auto& visual = Obj("Visual", &root);
        visual.SetActive(false);
        std::vector<ChoosPanelCell*> made;
        for (int i = 0; i < o.cells; ++i) {
            Cell c;
            auto& go = Obj("Cell" + std::to_string(i), &visual);
            // The game scene's row: cells 264 apart around the panel's middle.
            engine::EnsureRectTransform(go).SetAnchoredPosition({264.0f * (static_cast<float>(i) - (o.cells - 1) / 2.0f), 0});
            c.cell = &go.AddComponent<ChoosPanelCell>();
            c.cell->button = &go.AddComponent<engine::Button>();
            c.background = &go.AddComponent<engine::Image>();
            c.cell->chooseButtonImage = c.background;
            c.cell->choosedStateColor = kPicked;
            c.cell->notChoosedStateColor = kUnpicked;
            c.cell->imageSlot = &Obj("Picture", &go).AddComponent<engine::Image>();
            c.blockMask = &Obj("BlockMask", &go);
            c.right = &Obj("Right", &go);
            c.wrong = &Obj("Wrong", &go);
            c.choosed = &Obj("Choosed", &go);
            c.notChoosed = &Obj("NotChoosed", &go);
            c.cell->blockMask = c.blockMask;
            c.cell->rightChooseAnim = c.right;
            c.cell->wrongChooseAnim = c.wrong;
            c.cell->choosedShadow = c.choosed;
            c.cell->notChoosedShadow = c.notChoosed;
            for (int r : o.rewarded) c.cell->isReward |= r == i;
            if (!o.tutorial.empty()) {
                c.hand = &Obj("TutHand", &go);
                c.shower = &go.AddComponent<ChoosePanelCellTutHandShower>();
                c.shower->choosPanelCell = c.cell;
                c.shower->tutHand = c.hand;
                c.shower->tutHandShowerDataList = o.tutorial;
            }
            made.push_back(c.cell);
            cells.push_back(c);
        }
        view = &root.AddComponent<ChoosePanelView>();
        view->visual = &visual;
        for (auto* cell : made) view->choosPanelCells.emplace_back(cell);

        Attach([this](di::Container& c) {
            c.BindInstance<IAudioSystem>(&sound);
            c.BindInstance<Framework::Interfaces::IVibrationSystem>(&vibration);
            c.BindInstance<GameLevelController>(levels);
            c.BindInstance<LevelStepBackupController>(backup);
            if (bar) c.BindInstance<LevelStepUIController>(bar);
            c.BindInstance<ChoosePanelView>(view);
            c.BindNewComponent<TessalAnalytics>();
            c.BindNewComponent<Framework::Managers::Statistics::StatisticSystemController>();
            c.BindNewComponent<Framework::Managers::Ads::BaseAdSystem, AppLovinAdSystem>();
            c.BindNewComponent<ChoosePanelController>();
        });
        auto& container = this->container();
        panel = &container.Resolve<ChoosePanelController>();
        ads = &container.Resolve<Framework::Managers::Ads::BaseAdSystem>();
        auto& stats = container.Resolve<Framework::Managers::Statistics::StatisticSystemController>();
        stats.AddStatisticSystem(std::make_shared<SS_GameAnalytics>());
        stats.Init();
        Frames(1);
        panel->OnCellClicked.Add([this](int i) { picks.push_back(i); });
        ads->Init();
        Seconds(1.0f);  // the network is up and a rewarded video is loaded
    }
    // Opens the panel with one option per entry: right ones carry their feedback delay.
    struct Option {
        bool right = false;
        float delay = 0;
    };
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    void Open(const std::vector<Option>& options) {
        panel->ShowChoosePanel(static_cast<int>(options.size()));
        for (std::size_t i = 0; i < options.size(); ++i) {
            ChooseData d;
            d.winChooseAnimData.winChoose = options[i].right;
            d.winChooseAnimData.windAnimDelay = options[i].delay;
            d.winChooseAnimData.audioClip = engine::AudioClip::Create("win" + std::to_string(i), 1.0f);
            clips.push_back(d.winChooseAnimData.audioClip);
            panel->FillChooseData(static_cast<int>(i), d);
        }
    }
    // Opens the panel as a level does: a panel action of a loaded level, with a prop whose shown
    // state the backup controller records at the opening.
    engine::GameObject* prop = nullptr;
    void OpenThroughAction(const std::vector<Option>& options) {
        auto& level = Obj("Level");
        auto& action = Obj("Panel", &level).AddComponent<ActionShowChoosePanel>();
        for (auto& o : options) {
            ChooseData d;
            d.winChooseAnimData.winChoose = o.right;
            d.winChooseAnimData.windAnimDelay = o.delay;
            action.chooseDatas.push_back(d);
        }
        prop = &Obj("Prop", &level);
        Obj("PropBackup", &level).AddComponent<GameObjectActiveStateBackup>().targetGameObject = prop;
        Frames(1);
        levels->OnLoadFinished().Invoke();
        action.Stop();
    }
    void Tap(int i) { cells.at(static_cast<std::size_t>(i)).cell->button->onClick.Invoke(); }

    bool Visible(int i) const { return cells.at(static_cast<std::size_t>(i)).cell->gameObject().activeInHierarchy(); }
    bool Blocked(int i) const {
        const Cell& c = cells.at(static_cast<std::size_t>(i));
        return c.cell->clickBlock && c.blockMask->activeSelf();
    }
    float X(int i) const {
        return engine::EnsureRectTransform(cells.at(static_cast<std::size_t>(i)).cell->gameObject()).anchoredPosition().x;
    }
    int Step() const { return bar ? bar->currentCompletedStep : -1; }

    // The design events the product analytics received, in order.
    std::vector<std::string> Events() const { return Reports("product", "design"); }
};

}  // namespace choosetest
