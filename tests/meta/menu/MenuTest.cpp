// The main menu over real level loads: the level controller and starter, a built-in level loader
// and the ad system without an SDK, stepped at 60 Hz on a fresh data dir.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../levels/LevelFixture.h"
#include "framework/Frame/UpdateManager.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "meta/menu/GamePanelView.h"
#include "meta/menu/LevelNumberShowerView.h"
#include "meta/menu/MenuController.h"
#include "meta/menu/MenuView.h"
#include "meta/settings/SettingPanelController.h"
#include "meta/settings/SwitchMusicModel.h"
#include "meta/settings/SwitchSoundModel.h"
#include "meta/settings/SwitchVibroModel.h"
#include "platform/sdk/Sdk.h"
#include "services/ads/DummyAdSystem.h"
#include "services/audio/AudioChannels.h"
#include "services/audio/Vibration.h"

namespace {

using levelstest::LevelScene;

struct Screens {
    MenuView* menu = nullptr;
    GamePanelView* panel = nullptr;
    LevelNumberShowerView* numbers = nullptr;
    SettingPanelView* settings = nullptr;
    SoundAudioSystem* sound = nullptr;
    MusicAudioSystem* music = nullptr;
};

engine::Button& MakeButton(engine::Scene& scene, const std::string& name, engine::GameObject& parent) {
    auto& go = engine::World::Current().Attach(engine::GameObject::Create(name), scene);
    go.SetParent(&parent);
    return go.AddComponent<engine::Button>();
}

engine::GameObject& MakeObject(engine::Scene& scene, const std::string& name, engine::GameObject* parent, bool active = true) {
    auto& go = engine::World::Current().Attach(engine::GameObject::Create(name), scene);
    if (parent) go.SetParent(parent);
    go.SetActive(active);
    return go;
}

engine::Text& MakeText(engine::Scene& scene, const std::string& name, engine::GameObject& parent) {
    return MakeObject(scene, name, &parent).AddComponent<engine::Text>();
}

struct MenuScene {
    LevelScene s;
    Screens screens;
    std::vector<std::string> log;
    int logToken = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    std::unique_ptr<sdk::DesktopSdk> layers;
    int levelStarts = 0;
    engine::Subscription startedWatch;

    ~MenuScene() { engine::Log::RemoveSink(logToken); }

    void Start(int maxLevel, std::string abTestId = {}, std::string abVariantId = {}) {
        s.BuiltIn(1, maxLevel);
        auto more = [this](engine::Scene& scene) {
            auto& menuRoot = MakeObject(scene, "MenuView", nullptr);
            screens.menu = &menuRoot.AddComponent<MenuView>();
            auto& visual = MakeObject(scene, "Visual", &menuRoot, false);
            screens.menu->visual = &visual;
            screens.menu->playBtn = &MakeButton(scene, "PlayBtn", visual);
            screens.menu->skinBtn = &MakeButton(scene, "SkinBtn", visual);
            screens.menu->baseShopBtn = &MakeButton(scene, "BaseShopBtn", visual);
            screens.menu->settingsBtn = &MakeButton(scene, "SettingsBtn", visual);
            screens.menu->levelsBtn = &MakeButton(scene, "LevelsBtn", visual);
            screens.menu->currentLevelText = &MakeText(scene, "Caption", visual);
            screens.menu->outlineCurrentLevelText = &MakeText(scene, "Outline", visual);

            auto& panelRoot = MakeObject(scene, "GamePanel", nullptr);
            screens.panel = &panelRoot.AddComponent<GamePanelView>();
            auto& panelVisual = MakeObject(scene, "Visual", &panelRoot, false);
            screens.panel->visual = &panelVisual;
            screens.panel->controllBlockMask = &MakeObject(scene, "Mask", &panelVisual, false);
            screens.panel->settingBtn = &MakeButton(scene, "SettingBtn", panelVisual);
            screens.numbers = &panelRoot.AddComponent<LevelNumberShowerView>();
            auto& numbersVisual = MakeObject(scene, "Numbers", &panelVisual, false);
            screens.numbers->visual = &numbersVisual;
            screens.numbers->levelTxt = &MakeText(scene, "Level", numbersVisual);
            screens.numbers->nextLevelTxt = &MakeText(scene, "Next", numbersVisual);

            auto& settingsRoot = MakeObject(scene, "SettingPanelView", nullptr);
            screens.settings = &settingsRoot.AddComponent<SettingPanelView>();
            screens.settings->visual = &MakeObject(scene, "Visual", &settingsRoot, false);

            auto& audio = MakeObject(scene, "Audio", nullptr);
            screens.sound = &audio.AddComponent<SoundAudioSystem>();
            screens.music = &audio.AddComponent<MusicAudioSystem>();
        };
        auto bindings = [this](di::Container& c) {
            c.BindInstance<MenuView>(screens.menu);
            c.BindInstance<SettingPanelView>(screens.settings);
            c.BindInstance<IAudioSystem>(screens.sound);
            c.BindInstance<IAudioSystem>(screens.music, "music");
            c.BindShared<Framework::Interfaces::IVibrationSystem, TapticVibrationSystem>();
            c.BindNewComponent<Framework::Managers::UpdateManager>();
            c.BindNewComponent<Framework::Managers::Statistics::StatisticSystemController>();
            c.BindNewComponent<Framework::Managers::Ads::BaseAdSystem, DummyAdSystem>();
            c.BindShared<SwitchModel, SwitchVibroModel>("vibroSwitcherModel");
            c.BindShared<SwitchModel, SwitchMusicModel>("musicSwitcherModel");
            c.BindShared<SwitchModel, SwitchSoundModel>("soundSwitcherModel");
            c.BindShared<SoundSwitcherController>();
            c.BindShared<MusicSwitcherController>();
            c.BindShared<VibroSwitcherController>();
            c.BindShared<SettingPanelController>({}, {}, &SettingPanelController::Init);
            c.BindInstance<GamePanelView>(screens.panel);
            c.BindNewComponent<MenuController>();
        };
        s.Start(maxLevel, false, more, bindings);
        sdk::DesktopSdkOptions options;
        options.abTestId = std::move(abTestId);
        options.abVariantId = std::move(abVariantId);
        layers = std::make_unique<sdk::DesktopSdk>(options);
        // The banner needs the ads-enabled flag, which the game reads one second in.
        container().Resolve<Framework::Managers::Ads::BaseAdSystem>().loadAdEnableStatus();
        startedWatch = s.starter->LevelStarted.Subscribe([this] { ++levelStarts; });
    }
    di::Container& container() { return s.context->container(); }
    MenuController& menu() { return container().Resolve<MenuController>(); }
    bool MenuShown() const { return screens.menu->visual->activeSelf(); }
    bool PanelShown() const { return screens.panel->visual->activeSelf(); }
    int Logged(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    bool levelLoaded() const { return s.starter->levelIsReady; }
};

// A brand-new player: the menu goes up and straight down again when level 1 has loaded, the
// panel and the banner show, and the level starts once.
TEST(MenuTest, FirstRunGoesStraightIntoLevelOne) {
    MenuScene m;
    m.Start(3);
    m.s.Seconds(1.5f);
    ASSERT_TRUE(m.levelLoaded());
    EXPECT_EQ(m.s.controller->MaxOpenedLevel(), 1);
    EXPECT_FALSE(m.MenuShown());
    EXPECT_TRUE(m.PanelShown());
    EXPECT_TRUE(m.screens.panel->controllBlockMask->activeSelf());
    EXPECT_EQ(m.levelStarts, 1);
    EXPECT_EQ(m.Logged("DUMMYADS: Показать баннер"), 1);
    EXPECT_FALSE(m.menu().firstStart);
    EXPECT_FALSE(m.menu().isShowing);
    EXPECT_EQ(m.screens.menu->currentLevelText->text, "Level 1");
}

// A returning player sees the menu, captioned with the shown level, and nothing starts by
// itself; Play starts the level once and closes the menu.
TEST(MenuTest, ReturningPlayerWaitsForPlay) {
    MenuScene m;
    engine::PlayerPrefs::SetInt("maxOpenedLevel", 12);
    engine::PlayerPrefs::SetInt("currentLevel", 2);
    engine::PlayerPrefs::SetInt("fakeCurrentLevel", 12);
    m.Start(3);
    m.s.Seconds(4);
    EXPECT_TRUE(m.MenuShown());
    EXPECT_FALSE(m.PanelShown());
    EXPECT_EQ(m.levelStarts, 0);
    EXPECT_EQ(m.screens.menu->currentLevelText->text, "Level 12");
    EXPECT_EQ(m.screens.menu->outlineCurrentLevelText->text, "Level 12");
    EXPECT_EQ(m.Logged("DUMMYADS: Показать баннер"), 0);
    m.screens.menu->playBtn->onClick.Invoke();
    EXPECT_EQ(m.levelStarts, 1);
    EXPECT_FALSE(m.MenuShown());
    EXPECT_TRUE(m.PanelShown());
    EXPECT_EQ(m.Logged("DUMMYADS: Показать баннер"), 1);
}

// After the first Play, later loads start by themselves, still once each, also on level 1 where
// the only-level-1 rule would otherwise press Play a second time; after Show(true) the menu stays
// up over the next load.
TEST(MenuTest, AfterTheFirstPlayLoadsStartOnceUntilBack) {
    MenuScene m;
    m.Start(3);
    m.s.Seconds(1.5f);
    ASSERT_EQ(m.levelStarts, 1);
    m.s.controller->Restart();
    m.s.Seconds(2);
    EXPECT_EQ(m.levelStarts, 2);
    EXPECT_FALSE(m.MenuShown());

    m.s.controller->SetCurrentLevel(2);
    m.s.controller->LoadNextLevel(false);
    m.s.Seconds(2);
    EXPECT_EQ(m.levelStarts, 3);
    EXPECT_EQ(m.screens.menu->currentLevelText->text, "Level 1");  // the number kept from the last showing

    m.s.controller->SetCurrentLevel(3);
    m.s.controller->LoadNextLevel(false);
    int hidden = m.Logged("DUMMYADS: Скрыть баннер");
    m.menu().Show(true);
    EXPECT_TRUE(m.MenuShown());
    EXPECT_FALSE(m.PanelShown());
    EXPECT_EQ(m.Logged("DUMMYADS: Скрыть баннер"), hidden + 1);
    m.s.Seconds(2);
    EXPECT_TRUE(m.MenuShown());
    EXPECT_EQ(m.levelStarts, 3);
    EXPECT_EQ(m.screens.menu->currentLevelText->text, "Level 3");
}

// The settings buttons of the menu and of the in-level panel open the settings panel.
TEST(MenuTest, SettingsButtonsOpenTheSettingsPanel) {
    MenuScene m;
    engine::PlayerPrefs::SetInt("maxOpenedLevel", 2);
    engine::PlayerPrefs::SetInt("currentLevel", 2);
    m.Start(3);
    m.s.Seconds(2);
    m.screens.menu->settingsBtn->onClick.Invoke();
    EXPECT_TRUE(m.screens.settings->visual->activeSelf());
    m.container().Resolve<SettingPanelController>().UnLoad();
    m.screens.menu->playBtn->onClick.Invoke();
    m.s.Frames(1);
    m.screens.panel->settingBtn->onClick.Invoke();
    EXPECT_TRUE(m.screens.settings->visual->activeSelf());
}

// The level-number display follows every load start with the shown number and the next one.
TEST(MenuTest, LevelNumbersFollowEachLoad) {
    MenuScene m;
    engine::PlayerPrefs::SetInt("fakeCurrentLevel", 7);
    m.Start(3);
    m.s.Frames(1);
    EXPECT_EQ(m.screens.numbers->levelTxt->text, "7");
    EXPECT_EQ(m.screens.numbers->nextLevelTxt->text, "8");
    EXPECT_TRUE(m.screens.numbers->visual->activeSelf());
    m.s.Seconds(2);
    m.s.controller->LoadNextLevel(false);
    EXPECT_EQ(m.screens.numbers->levelTxt->text, "8");
    EXPECT_EQ(m.screens.numbers->nextLevelTxt->text, "9");
}

struct BaseShopCase {
    std::string name, testId, variant;
    bool shown;
};

class BaseShopButtonTest : public ::testing::TestWithParam<BaseShopCase> {};

// Only the test "remove_base" with the variant "no" shows the base-shop button.
TEST_P(BaseShopButtonTest, ShownOnlyForTheMatchingTestAndVariant) {
    MenuScene m;
    m.Start(3, GetParam().testId, GetParam().variant);
    m.s.Frames(1);
    EXPECT_EQ(m.screens.menu->baseShopBtn->gameObject().activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Tests, BaseShopButtonTest,
                         ::testing::Values(BaseShopCase{"NoTest", "", "", false},
                                           BaseShopCase{"RemoveBaseNo", "remove_base", "no", true},
                                           BaseShopCase{"RemoveBaseYes", "remove_base", "yes", false},
                                           BaseShopCase{"OtherTestNo", "bg_sound", "no", false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
