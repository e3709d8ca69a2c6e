// The settings switches on a composed scene: the real audio channels, the tick dispatcher and the
// preference store, stepped at 60 Hz. Presses go through the buttons' click events.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../support/TempDir.h"
#include "framework/Frame/BaseMainContext.h"
#include "framework/Frame/UpdateManager.h"
#include "meta/settings/SettingPanelController.h"
#include "meta/settings/SettingsWindow.h"
#include "meta/settings/SwitchMusicModel.h"
#include "meta/settings/SwitchSoundModel.h"
#include "meta/settings/SwitchVibroModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "services/audio/AudioChannels.h"
#include "services/audio/Vibration.h"

namespace {

using Framework::Managers::UpdateManager;

// Inert like the game's vibration, but it keeps count of what it was asked.
class CountingVibration : public TapticVibrationSystem {
public:
    void VibrationOn() override { ++on; }
    void VibrationOff() override { ++off; }
    static inline int on = 0;
    static inline int off = 0;
};

class SettingsContext : public Framework::BaseMainContext {
public:
    SettingPanelView* panel = nullptr;
    SoundAudioSystem* sound = nullptr;
    MusicAudioSystem* music = nullptr;

    void SetupContainers() override {
        BaseMainContext::SetupContainers();
        Container().Resolve<SettingPanelController>();
    }
    void BindView() override { Container().BindInstance<SettingPanelView>(panel); }
    void BindManagers() override {
        Container().BindInstance<IAudioSystem>(sound);
        Container().BindInstance<IAudioSystem>(music, "music");
        Container().BindShared<Framework::Interfaces::IVibrationSystem, CountingVibration>();
        Container().BindNewComponent<UpdateManager>();
    }
    void BindModels() override {
        Container().BindShared<SwitchModel, SwitchVibroModel>("vibroSwitcherModel");
        Container().BindShared<SwitchModel, SwitchMusicModel>("musicSwitcherModel");
        Container().BindShared<SwitchModel, SwitchSoundModel>("soundSwitcherModel");
    }
    void BindControllers() override {
        Container().BindShared<SoundSwitcherController>();
        Container().BindShared<MusicSwitcherController>();
        Container().BindShared<VibroSwitcherController>();
        Container().BindShared<SettingPanelController>({}, {}, &SettingPanelController::Init);
    }
};

struct Switch {
    ButtonSwitcherView* view;
    engine::GameObject* on;
    engine::GameObject* off;
    engine::Button* button;
};

struct SettingsScene {
    testsupport::TempDir dir;
    std::unique_ptr<engine::PrefsStore> prefs = std::make_unique<engine::PrefsStore>(engine::PrefsStore::FileIn(dir.path()));
    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;
    SettingsContext* context = nullptr;
    SettingPanelView* panel = nullptr;
    Switch sound{}, music{}, vibro{};
    SoundAudioSystem* soundChannel = nullptr;
    MusicAudioSystem* musicChannel = nullptr;

    SettingsScene() { CountingVibration::on = CountingVibration::off = 0; }
    ~SettingsScene() {
        if (engine) engine->Shutdown();
    }

    engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
        auto& go = engine->world().Attach(engine::GameObject::Create(name), *scene);
        if (parent) go.SetParent(parent);
        return go;
    }
    Switch MakeSwitch(const std::string& name, engine::GameObject& parent) {
        auto& go = Make(name, &parent);
        Switch s{};
        s.on = &Make("On", &go);
        s.off = &Make("Off", &go);
        s.button = &go.AddComponent<engine::Button>();
        s.view = &go.AddComponent<ButtonSwitcherView>();
        s.view->gameObjectOn = s.on;
        s.view->gameObjectOff = s.off;
        s.view->changeStateBtn = s.button;
        return s;
    }
    // A game scene cut down to the settings rows; composed when its root awakes.
    void Start() {
        engine = std::make_unique<engine::Engine>();
        scene = &engine->world().CreateScene("Game");
        engine->world().CompleteLoad(*scene);
        auto& channels = Make("Audio");
        auto& soundSource = Make("Sound", &channels).AddComponent<engine::AudioSource>();
        soundSource.volume = 0.5f;
        soundChannel = &soundSource.gameObject().AddComponent<SoundAudioSystem>();
        soundChannel->soundAudioSource = &soundSource;
        auto& musicSource = Make("Music", &channels).AddComponent<engine::AudioSource>();
        musicSource.volume = 0.5f;
        musicChannel = &musicSource.gameObject().AddComponent<MusicAudioSystem>();
        musicChannel->bgMusicAudioSource = &musicSource;

        auto& panelObject = Make("SettingPanelView");
        panel = &panelObject.AddComponent<SettingPanelView>();
        auto& visual = Make("Visual", &panelObject);
        visual.SetActive(false);
        panel->visual = &visual;
        sound = MakeSwitch("SoundBtn", visual);
        music = MakeSwitch("MusicBtn", visual);
        vibro = MakeSwitch("VibroBtn", visual);
        panel->soundBtn = sound.view;
        panel->musicBtn = music.view;
        panel->vibroBtn = vibro.view;
        panel->closeBtn = &Make("CloseBtn", &visual).AddComponent<engine::Button>();

        auto root = engine::GameObject::Create("GameSceneContext");
        context = &root->AddComponent<SettingsContext>();
        context->panel = panel;
        context->sound = soundChannel;
        context->music = musicChannel;
        engine->world().Attach(std::move(root), *scene);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0f / 60);
    }
    SettingPanelController& controller() { return context->container().Resolve<SettingPanelController>(); }
};

struct SwitchCase {
    std::string name;
    std::string key;
    Switch SettingsScene::*widget;
    int* flag;
    // The channel the setting mutes, or none for the vibration.
    bool (*muted)(SettingsScene&);
    float (*volume)(SettingsScene&);
};

bool MusicMuted(SettingsScene& s) { return s.musicChannel->isMuted; }
bool SoundMuted(SettingsScene& s) { return s.soundChannel->isMuted; }
float MusicVolume(SettingsScene& s) { return s.musicChannel->bgMusicAudioSource->volume; }
float SoundVolume(SettingsScene& s) { return s.soundChannel->soundAudioSource->volume; }

const SwitchCase kSwitches[] = {
    {"Music", "music", &SettingsScene::music, &GlobalVars::Music, MusicMuted, MusicVolume},
    {"Sound", "sound", &SettingsScene::sound, &GlobalVars::Sound, SoundMuted, SoundVolume},
    {"Vibro", "vibro", &SettingsScene::vibro, &GlobalVars::Vibration, nullptr, nullptr},
};

class SwitchTest : public ::testing::TestWithParam<SwitchCase> {
protected:
    SettingsScene s;
    Switch& widget() { return s.*GetParam().widget; }
    bool PicturesShow(bool on) {
        return widget().on->activeSelf() == on && widget().off->activeSelf() == !on;
    }
};

// No stored key: the setting reads as on and is applied at composition; the picture shows it
// after the first frame, whether or not the panel was ever opened.
TEST_P(SwitchTest, FirstRunReadsOnAppliesItAtCompositionAndThePictureCatchesUp) {
    const auto& c = GetParam();
    *c.flag = 0;
    s.Start();
    widget().on->SetActive(false);
    widget().off->SetActive(true);
    EXPECT_EQ(*c.flag, 1);
    if (c.volume) {
        EXPECT_EQ(c.volume(s), 1.0f);  // the channel was unmuted, not left as it was
    }
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(c.key));
    s.Frames(1);
    EXPECT_TRUE(PicturesShow(true));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(c.key));
}

// A press is applied, stored and shown in its own frame; a second press turns it back.
TEST_P(SwitchTest, PressAppliesAndStoresInTheFrameOfThePress) {
    const auto& c = GetParam();
    s.Start();
    s.controller().Load();
    s.Frames(1);
    widget().button->onClick.Invoke();
    EXPECT_TRUE(PicturesShow(false));
    s.Frames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), 0);
    EXPECT_EQ(*c.flag, 0);
    if (c.muted) {
        EXPECT_TRUE(c.muted(s));
    }
    else EXPECT_EQ(CountingVibration::off, 1);
    EXPECT_FALSE(widget().view->onStateChanged);  // cleared after the frame
    s.Frames(3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), 0);  // nothing re-applied without a press
    widget().button->onClick.Invoke();
    s.Frames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), 1);
    EXPECT_TRUE(PicturesShow(true));
    if (c.muted) {
        EXPECT_FALSE(c.muted(s));
    }
    else EXPECT_EQ(CountingVibration::on, 1);
}

// Stored off: applied before any frame of the next start, shown off once the first frame ran;
// vibration is read back but not switched at load.
TEST_P(SwitchTest, StoredOffIsAppliedAtTheNextCompositionBeforeAnyFrame) {
    const auto& c = GetParam();
    engine::PlayerPrefs::SetInt(c.key, 0);
    s.Start();
    EXPECT_EQ(*c.flag, 0);
    if (c.muted) {
        EXPECT_TRUE(c.muted(s));
    }
    s.Frames(1);
    EXPECT_TRUE(PicturesShow(false));
    EXPECT_EQ(CountingVibration::off, 0);
    EXPECT_EQ(CountingVibration::on, 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchTest, ::testing::ValuesIn(kSwitches),
                         [](const auto& info) { return info.param.name; });

// Opening, closing and opening again: the close button closes each time, the switches work in
// both states, and opening an open panel leaves one close subscription, not two.
TEST(SettingPanelTest, OpenCloseOpenKeepsEverySwitchWorking) {
    SettingsScene s;
    s.Start();
    s.Frames(1);
    auto& controller = s.controller();
    controller.Load();
    controller.Load();
    s.Frames(1);
    EXPECT_TRUE(s.panel->visual->activeSelf());
    EXPECT_EQ(s.panel->CloseBtnClickAction.Count(), 1u);
    s.Frames(1);
    s.panel->closeBtn->onClick.Invoke();
    EXPECT_FALSE(s.panel->visual->activeSelf());
    EXPECT_TRUE(s.panel->CloseBtnClickAction.Empty());
    s.music.button->onClick.Invoke();  // closed: still applied
    s.Frames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("music", -1), 0);
    controller.Load();
    EXPECT_TRUE(s.panel->visual->activeSelf());
    s.sound.button->onClick.Invoke();
    s.Frames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound", -1), 0);
    s.panel->closeBtn->onClick.Invoke();
    EXPECT_FALSE(s.panel->visual->activeSelf());
}

// The level waits while the settings are open: scaled time stands still from the opening to the
// close, a second opening changes nothing, and the close puts back the scale the game had, not 1.
struct PauseCase {
    const char* name;
    float scaleBefore;
};

class SettingsPause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(SettingsPause, ScaledTimeStandsStillWhileOpen) {
    SettingsScene s;
    s.Start();
    s.Frames(1);
    engine::Time::SetTimeScale(GetParam().scaleBefore);
    auto& controller = s.controller();
    controller.Load();
    controller.Load();
    const double openedAt = engine::Time::timeAsDouble();
    s.Frames(30);
    EXPECT_EQ(engine::Time::timeAsDouble(), openedAt);
    s.panel->closeBtn->onClick.Invoke();
    EXPECT_EQ(engine::Time::timeScale(), GetParam().scaleBefore);
    s.Frames(30);
    if (GetParam().scaleBefore > 0) {
        EXPECT_GT(engine::Time::timeAsDouble(), openedAt);
    }
    // A close of a closed panel leaves the scale alone.
    engine::Time::SetTimeScale(0.25f);
    controller.UnLoad();
    EXPECT_EQ(engine::Time::timeScale(), 0.25f);
}

// A scale set by someone else while the panel is open stays when it closes.
TEST(SettingsPause, AScaleSetWhileOpenIsKept) {
    SettingsScene s;
    s.Start();
    s.Frames(1);
    s.controller().Load();
    engine::Time::SetTimeScale(0.75f);
    s.panel->closeBtn->onClick.Invoke();
    EXPECT_EQ(engine::Time::timeScale(), 0.75f);
}

INSTANTIATE_TEST_SUITE_P(Scales, SettingsPause,
                         ::testing::Values(PauseCase{"Normal", 1.0f}, PauseCase{"Slowed", 0.5f},
                                           PauseCase{"AlreadyPaused", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored value other than 0 or 1 reads as off, and the flag is never left holding it.
TEST(SettingPanelTest, DamagedStoredValueReadsAsOff) {
    SettingsScene s;
    engine::PlayerPrefs::SetInt("music", 7);
    s.Start();
    EXPECT_EQ(GlobalVars::Music, 0);
    EXPECT_TRUE(s.musicChannel->isMuted);
}

// When the scene goes, the switch controllers leave the tick dispatcher, which must never call
// a controller its container has let go.
TEST(SettingPanelTest, DisposedControllersLeaveTheTickDispatcher) {
    SettingsScene s;
    s.Start();
    s.Frames(1);
    auto& manager = s.context->container().Resolve<UpdateManager>();
    EXPECT_EQ(manager.ticks.size(), 3u);
    EXPECT_EQ(manager.ticksLate.size(), 3u);
    s.context->container().Dispose();
    EXPECT_TRUE(manager.ticks.empty());
    EXPECT_TRUE(manager.ticksLate.empty());
    EXPECT_NO_THROW(s.Frames(2));
}

// Loading a switch again moves its registration instead of doubling it.
TEST(SettingPanelTest, ReloadingASwitchRegistersItOnce) {
    SettingsScene s;
    s.Start();
    auto& manager = s.context->container().Resolve<UpdateManager>();
    auto& music = s.context->container().Resolve<MusicSwitcherController>();
    music.Load(s.music.view, &manager);
    EXPECT_EQ(manager.ticks.size(), 3u);
    music.Unload();
    EXPECT_EQ(manager.ticks.size(), 2u);
}

TEST(SwitcherViewTest, PicturesFollowTheState) {
    engine::Engine engine;
    auto& scene = engine.world().CreateScene("Test");
    engine.world().CompleteLoad(scene);
    auto& go = engine.world().CreateGameObject("Switch");
    auto& view = go.AddComponent<Framework::Views::BaseGoSwitcherView>();
    auto& on = engine.world().CreateGameObject("On");
    auto& off = engine.world().CreateGameObject("Off");
    view.gameObjectOn = &on;
    view.gameObjectOff = &off;
    EXPECT_TRUE(view.Switch());
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    EXPECT_FALSE(view.Switch());
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    view.TurnOn();
    EXPECT_TRUE(view.state && on.activeSelf() && !off.activeSelf());
    view.TurnOFff();
    EXPECT_TRUE(!view.state && !on.activeSelf() && off.activeSelf());
    EXPECT_FALSE(view.Switch(false));
    EXPECT_TRUE(off.activeSelf());
}

// The simpler window closes itself with its own button.
TEST(SettingsWindowTest, CloseButtonHidesTheWindow) {
    engine::Engine engine;
    auto& scene = engine.world().CreateScene("Test");
    engine.world().CompleteLoad(scene);
    auto& go = engine.world().CreateGameObject("SettingsWindow");
    auto& window = go.AddComponent<SettingsWindow>();
    auto& visual = engine.world().CreateGameObject("Visual");
    visual.SetActive(false);
    window.visual = &visual;
    auto& close = engine.world().CreateGameObject("Close").AddComponent<engine::Button>();
    window.closeBtn = &close;
    engine.Step(1.0f / 60);
    window.Show();
    EXPECT_TRUE(visual.activeSelf());
    close.onClick.Invoke();
    EXPECT_FALSE(visual.activeSelf());
}

}  // namespace
