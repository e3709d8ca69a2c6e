// The main menu over real level loads: the level controller and starter, a built-in level loader
// and the ad system without an SDK, stepped at 60 Hz on a fresh data dir.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../levels/LevelFixture.h"
#include "../../support/MenuPieces.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "platform/sdk/Sdk.h"
#include "services/ads/DummyAdSystem.h"

namespace {

using levelstest::LevelScene;

struct MenuScene {
    LevelScene s;
    scenetest::MenuPieces screens;
    std::vector<std::string> log;
    int logToken = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    std::unique_ptr<sdk::DesktopSdk> layers;
    int levelStarts = 0;
    engine::Subscription startedWatch;

    ~MenuScene() { engine::Log::RemoveSink(logToken); }

    void Start(int maxLevel, std::string abTestId = {}, std::string abVariantId = {}) {
        s.BuiltIn(1, maxLevel);
        auto more = [this](engine::Scene& scene) {
            scenetest::SceneObjects objects(scene);
            screens.Build(objects);
        };
        auto bindings = [this](di::Container& c) {
            screens.Bind(c);
            c.BindNewComponent<Framework::Managers::Statistics::StatisticSystemController>();
            c.BindNewComponent<Framework::Managers::Ads::BaseAdSystem, DummyAdSystem>();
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
    bool MenuShown() const { return screens.MenuShown(); }
    bool PanelShown() const { return screens.PanelShown(); }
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

// The statistic systems' events, by name.
class RecordingStatistics : public Framework::Managers::Statistics::IStatisticSystem {
public:
    std::vector<std::string> events;
    void Init() override {}
    std::string GetCategory() override { return "recording"; }
    void SendEvent(const std::string& name, const std::optional<Framework::Managers::Statistics::EventParams>& params) override {
        events.push_back(name + (params ? " with parameters" : ""));
    }
    void SendLevelWinEvent(int) override {}
    void SendLevelLooseEvent(int) override {}
    void OnAppPause(bool) override {}
    void OnAppFocus(bool) override {}
};

// The levels button reports the map's opening and shows the map over the menu, which stays up.
TEST(MenuTest, LevelsButtonOpensTheMapOverTheMenu) {
    MenuScene m;
    engine::PlayerPrefs::SetInt("maxOpenedLevel", 2);
    engine::PlayerPrefs::SetInt("currentLevel", 2);
    m.Start(3);
    m.s.Seconds(2);
    auto statistics = std::make_shared<RecordingStatistics>();
    m.container().Resolve<Framework::Managers::Statistics::StatisticSystemController>().AddStatisticSystem(statistics);
    ASSERT_TRUE(m.MenuShown());
    m.screens.menu->levelsBtn->onClick.Invoke();
    EXPECT_TRUE(m.screens.map->visual->activeSelf());
    EXPECT_TRUE(m.MenuShown());
    EXPECT_EQ(statistics->events, (std::vector<std::string>{"LEVEL MAP OPENED"}));
    EXPECT_EQ(m.levelStarts, 0);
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
