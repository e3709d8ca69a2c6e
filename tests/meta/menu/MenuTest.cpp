// The main menu over real level loads: the level controller and starter, a built-in level loader
// and the ad system without an SDK, stepped at 60 Hz on a fresh data dir.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../levels/LevelFixture.h"
#include "../../support/MenuPieces.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "../../support/ReportSystems.h"
#include "platform/render/Camera.h"
#include "platform/sdk/Sdk.h"
#include "platform/settings/BuildSettings.h"
#include "services/ads/DummyAdSystem.h"

namespace {

using levelstest::LevelScene;

struct MenuScene {
    // The reporting reads the build settings.
    engine::BuildSettings settings = engine::BuildSettings::Load(engine::BuildSettings::DefaultFile());
    bool settingsSet = (engine::BuildSettings::SetCurrent(&settings), true);
    LevelScene s;
    scenetest::MenuPieces screens;
    std::vector<std::string> log;
    int logToken = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    std::unique_ptr<sdk::DesktopSdk> layers;
    engine::GameObject* mainCamera = nullptr;
    engine::GameObject* baseShopCamera = nullptr;
    int levelStarts = 0;
    engine::Subscription startedWatch;

    ~MenuScene() {
        engine::Log::RemoveSink(logToken);
        engine::BuildSettings::SetCurrent(nullptr);
    }

    void Start(int maxLevel, std::string abTestId = {}, std::string abVariantId = {}) {
        s.BuiltIn(1, maxLevel);
        auto more = [this](engine::Scene& scene) {
            scenetest::SceneObjects objects(scene);
            screens.Build(objects);
            mainCamera = &objects.Obj("Main Camera");
            mainCamera->SetTag("MainCamera");
            mainCamera->AddComponent<engine::Camera>();
            baseShopCamera = &objects.Obj("BaseShopCamera");
            baseShopCamera->SetTag(BaseShopWindowController::kCameraTag);
            baseShopCamera->AddComponent<engine::Camera>();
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
        scenetest::RegisterReportSystems(container().Resolve<Framework::Managers::Statistics::StatisticSystemController>());
        startedWatch = s.starter->LevelStarted.Subscribe([this] { ++levelStarts; });
    }
    di::Container& container() { return s.context->container(); }
    MenuController& menu() { return container().Resolve<MenuController>(); }
    int Count(const std::string& event) const { return scenetest::Count(*layers, "product", event); }
    BaseShopWindowController& baseShop() { return container().Resolve<BaseShopWindowController>(); }
    // Which camera shows the scene: "main", "base shop", or both or neither.
    std::string Cameras() const {
        bool main = mainCamera->activeSelf(), base = baseShopCamera->activeSelf();
        return main && !base ? "main" : base && !main ? "base shop" : main ? "both" : "neither";
    }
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

// The skin and base-shop buttons open their shop in place of the menu; closing either brings
// the menu back while it is the menu that is showing.
struct ShopButtonCase {
    std::string name;
    engine::ObjRef<engine::Button> MenuView::*button;
    bool base;
};

class ShopButtonTest : public ::testing::TestWithParam<ShopButtonCase> {};

TEST_P(ShopButtonTest, OpensTheShopInPlaceOfTheMenuAndCloses) {
    MenuScene m;
    engine::PlayerPrefs::SetInt("maxOpenedLevel", 2);
    engine::PlayerPrefs::SetInt("currentLevel", 2);
    m.Start(3);
    m.s.Seconds(2);
    ASSERT_TRUE(m.MenuShown());
    ShopWindowView* shop = GetParam().base ? m.screens.baseShop : m.screens.shop;
    ShopWindowView* other = GetParam().base ? m.screens.shop : m.screens.baseShop;
    (m.screens.menu->*GetParam().button)->onClick.Invoke();
    EXPECT_FALSE(m.MenuShown());
    EXPECT_TRUE(shop->visual->activeSelf());
    EXPECT_FALSE(other->visual->activeSelf());
    EXPECT_EQ(m.Cameras(), GetParam().base ? "base shop" : "main");
    shop->closeShopBtn->onClick.Invoke();
    EXPECT_TRUE(m.MenuShown());
    EXPECT_FALSE(shop->visual->activeSelf());
    EXPECT_TRUE(m.menu().isShowing);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ShopButtonTest,
                         ::testing::Values(ShopButtonCase{"Skin", &MenuView::skinBtn, false},
                                           ShopButtonCase{"BaseShop", &MenuView::baseShopBtn, true}),
                         [](const auto& info) { return info.param.name; });

// A shop opened while the menu is away (from the win screen) closes without bringing it back.
TEST(MenuTest, AShopClosedDuringPlayLeavesTheMenuAway) {
    MenuScene m;
    m.Start(3);
    m.s.Seconds(1.5f);
    ASSERT_FALSE(m.MenuShown());
    auto& shop = m.container().Resolve<ShopWindowController>();
    shop.Show();
    m.screens.shop->closeShopBtn->onClick.Invoke();
    EXPECT_FALSE(m.MenuShown());
    EXPECT_TRUE(m.PanelShown());
}

// Closing the base shop keeps the home on screen behind the menu; Play puts the level's camera
// back and hides the base shop.
TEST(MenuTest, PlayHidesTheBaseShop) {
    MenuScene m;
    engine::PlayerPrefs::SetInt("maxOpenedLevel", 2);
    engine::PlayerPrefs::SetInt("currentLevel", 2);
    m.Start(3);
    m.s.Seconds(2);
    m.screens.menu->baseShopBtn->onClick.Invoke();
    EXPECT_EQ(m.Count("BASE SHOP OPENED"), 1);
    m.screens.baseShop->closeShopBtn->onClick.Invoke();
    EXPECT_EQ(m.Cameras(), "base shop");
    m.screens.menu->playBtn->onClick.Invoke();
    EXPECT_EQ(m.Cameras(), "main");
    EXPECT_FALSE(m.screens.baseShop->visual->activeSelf());
    EXPECT_EQ(m.levelStarts, 1);
}

// After every level load: in the A/B group "remove_base" / "no" the home stays on screen (the
// level's camera off) until Play; otherwise the base shop is switched to and straight away
// dismissed, with its close reported, for as long as it was never kept.
struct BaseShopLoadCase {
    std::string name, testId, variant;
    std::string cameras;
    bool closedEachLoad;
};

class BaseShopLoadTest : public ::testing::TestWithParam<BaseShopLoadCase> {};

TEST_P(BaseShopLoadTest, EachLoadKeepsOrDismissesTheBaseShop) {
    MenuScene m;
    engine::PlayerPrefs::SetInt("maxOpenedLevel", 3);
    m.Start(3, GetParam().testId, GetParam().variant);
    int closes = 0, cameraOnAtClose = 0;
    engine::Subscription watch;
    m.s.Frames(1);
    watch = m.baseShop().OnShopClosed.Subscribe([&] {
        ++closes;
        cameraOnAtClose += m.baseShopCamera->activeSelf();
    });
    for (int load = 1; load <= 2; ++load) {
        if (load > 1) m.s.controller->LoadNextLevel(false);
        m.s.Seconds(2);
        EXPECT_EQ(m.Cameras(), GetParam().cameras) << "load " << load;
        EXPECT_EQ(m.baseShop().isSkipped, GetParam().closedEachLoad) << "load " << load;
        EXPECT_FALSE(m.screens.baseShop->visual->activeSelf());
    }
    EXPECT_EQ(closes, GetParam().closedEachLoad ? 2 : 0);
    EXPECT_EQ(cameraOnAtClose, closes);  // switched to the home before it was dismissed
    m.screens.menu->playBtn->onClick.Invoke();
    EXPECT_EQ(m.Cameras(), "main");
}

INSTANTIATE_TEST_SUITE_P(Tests, BaseShopLoadTest,
                         ::testing::Values(BaseShopLoadCase{"NoTest", "", "", "main", true},
                                           BaseShopLoadCase{"RemoveBaseNo", "remove_base", "no", "base shop", false},
                                           BaseShopLoadCase{"RemoveBaseYes", "remove_base", "yes", "main", true}),
                         [](const auto& info) { return info.param.name; });

// Once a load has kept the base shop, later loads keep it too, even after the test has ended.
TEST(MenuTest, ABaseShopKeptOnceIsKeptForTheRun) {
    MenuScene m;
    engine::PlayerPrefs::SetInt("maxOpenedLevel", 3);
    m.Start(3, "remove_base", "no");
    m.s.Seconds(2);
    ASSERT_FALSE(m.baseShop().isSkipped);
    m.layers->product().ApplyRemoteConfiguration("", "");
    m.s.controller->LoadNextLevel(false);
    m.s.Seconds(2);
    EXPECT_EQ(m.Cameras(), "base shop");
    EXPECT_FALSE(m.baseShop().isSkipped);
}

}  // namespace
