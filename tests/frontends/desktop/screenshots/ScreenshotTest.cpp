// Every screen of the game in the real window: one windowed scenario visits them in turn and
// saves a screenshot of each under build/screenshots/, then each screenshot is checked. A new
// screen is one row of kScreens.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>

namespace {

// A part of the window, in window pixels.
struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

struct ScreenCase {
    const char* name;
    // Scenario lines leading from the previous screen to this one.
    const char* steps;
    // Whether the screen must show a picture rather than one flat colour.
    bool drawn;
    // A screen this one must visibly differ from (nullptr: none).
    const char* differsFrom;
    // A part that must itself show a picture (the option cells, say); empty: none.
    Area detail{};
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

// A returning player (level 2 opened) so that the menu shows before the level: the preloader with
// its title, the menu, the settings over the game panel, the first choice panel, its right pick, the wrong pick at the
// locked door that loses the level, the lose screen counting down, the level played again to the
// win screen, the rewarded video behind the win screen's extra-reward button, the costume shop
// opened from the win screen, the coin offer for a price out of reach, the base shop from the
// menu (the A/B group that keeps the base shop shows its button), back on the menu the level map
// with its first episode open and its second locked, then level 3 with its lucky find tapped,
// its win with the gift box's prize lit and the gift window, and level 1 played again from the map
// with the hero mid-walk. The lose screen's buttons pop in over
// its first second, hence the waits before each shot.
const ScreenCase kScreens[] = {
    {"preloader", "set startLevel 2\nset abTestId remove_base\nset abVariantId no\nstart\nframes 2", true, nullptr,
     {20, 155, 500, 130}},
    {"menu",
     "wait-until active \"/[LEVELS]/Level2(Clone)\" timeout 10\n"
     "wait-until inactive LevelLoaderView.visual timeout 10\nexpect active MenuView.visual\nwait 1",
     true, "preloader"},
    {"settings",
     "tap MenuView.playBtn\nwait-until active GamePanelView.visual timeout 5\nwait 1\n"
     "tap GamePanelView.settingBtn\nexpect active SettingPanelView.visual\nwait 0.5",
     true, "menu"},
    {"choice",
     "tap SettingPanelView.closeBtn\nwait-until active ChoosePanelView.visual timeout 20\nwait 1", true,
     "settings", {20, 680, 500, 180}},
    {"right", "choose right\nwait 0.8\nexpect log \"CHOOSEEE WIN\"", true,
     "choice", {20, 680, 500, 180}},
    {"wrong",
     "wait-until inactive ChoosePanelView.visual timeout 20\nwait-until active ChoosePanelView.visual timeout 20\n"
     "wait 1\nchoose wrong\nwait 0.3",
     true, "right", {20, 680, 500, 180}},
    {"lose", "wait-until active GameLooseView.visual2Stage timeout 10\nwait 1.2\nexpect active ResumeRewardView.resumeBtn",
     true, "wrong"},
    {"win",
     "wait-until inactive GameLooseView.visual2Stage timeout 10\nplay-to-win timeout 60\n"
     "wait-until active GameWinView.winState timeout 5\nwait 1.5\n"
     "expect active /GameWinView/Visual/WinState/Star3/Earned",
     true, "lose", {150, 60, 240, 110}},
    {"ad", "ad next rewarded finish\ntap GameWinView.rewardBtn\nwait 1", true, "win", {60, 150, 420, 330}},
    {"shop",
     "wait-until active GameWinView.deActivateExtraRewardState timeout 30\ntap GameWinView.shopBtn\n"
     "wait-until active ShopItemCell[beanie].itemBtn timeout 5\nwait 0.5",
     true, "ad", {170, 160, 200, 260}},
    {"offer", "tap ShopItemCell[pirateHat].itemBtn\nwait-until active CoinRewardOfferView.visual timeout 5\nwait 0.3",
     true, "shop"},
    {"baseshop",
     "tap CoinRewardOfferView.closeButton\ntap /ShopWindowView/Visual/CloseBtn\n"
     "wait-until active GameWinView.winState timeout 5\ntap GameWinView.backBtn\n"
     "wait-until active MenuView.visual timeout 10\nwait-until inactive LevelLoaderView.visual timeout 10\n"
     "tap MenuView.baseShopBtn\nwait-until active ShopItemCell[wallBlue].itemBtn timeout 5\nwait 0.5",
     true, "offer", {0, 160, 540, 330}},
    {"map",
     "tap /BaseShopWindowView/Visual/CloseBtn\nwait-until active MenuView.visual timeout 5\n"
     "tap MenuView.levelsBtn\nwait 1\nexpect active /LevelMapView/Visual/Panel/Episodes/Content/Episode1/UnlockedState\n"
     "expect active /LevelMapView/Visual/Panel/Episodes/Content/Episode2/LockedState",
     true, "menu"},
    {"luckyfind",
     "tap LevelMapView.backBtn\nwait-until inactive LevelMapView.visual timeout 5\ntap MenuView.playBtn\n"
     "wait-until active LuckyFindShower[2] timeout 10\nwait 1\ntap LuckyFindShower[2]\n"
     "wait-until active LuckyFindView.looseItButton timeout 5\nwait 0.3",
     true, "map"},
    // Level 3 ends the first gift range: its win lights the prize in the box, the gift window follows.
    {"giftbox",
     "tap LuckyFindView.looseItButton\nwait-until inactive LuckyFindView.visual timeout 5\n"
     "play-to-win timeout 60\nwait-until active GameWinView.winState timeout 10\nwait 1\n"
     "expect active /GameWinView/Visual/GiftBox/Visual/PrizeMark/Lit",
     true, "win", {40, 790, 460, 150}},
    {"gift", "wait-until active GiftRewardGiverView.visual timeout 10\nwait 2.5\nexpect active GiftRewardGiverView.looseItButton",
     true, "giftbox", {100, 250, 340, 360}},
    // Level 1 again from the map: the hero mid-walk to the stream, in a walk frame of every layer.
    {"walking",
     "tap GiftRewardGiverView.looseItButton\nwait-until inactive GiftRewardGiverView.visual timeout 5\n"
     "wait-until active GameWinView.winState timeout 5\ntap GameWinView.backBtn\n"
     "wait-until active MenuView.visual timeout 10\nwait-until inactive LevelLoaderView.visual timeout 10\n"
     "tap MenuView.levelsBtn\nwait 1\ntap LevelMapItem[1].chooseLevelBtn\n"
     "wait-until active \"/[LEVELS]/Level1(Clone)\" timeout 10\nwait-until inactive LevelLoaderView.visual timeout 10\n"
     "tap MenuView.playBtn\nwait 1.3\nwait-until sprite \"/[LEVELS]/Level1(Clone)/Hero/Body\" \"body_walk1\" timeout 3\n"
     "expect sprite \"/[LEVELS]/Level1(Clone)/Hero/Body/Down\" \"jungleDown_walk1\"",
     true, "gift", {60, 470, 100, 130}},
    // Then its first panel with the tutorial hand on the right option (shown 1.5 s after the
    // panel opens), then its second panel of three options.
    {"tuthand",
     "wait-until active ChoosePanelView.visual timeout 20\nwait 1.8\n"
     "expect active /ChoosePanelView/Visual/Cell1/TutHand",
     true, "walking", {140, 760, 130, 130}},
    {"choice3",
     "choose right\nwait-until inactive ChoosePanelView.visual timeout 20\nwait-until active ChoosePanelView.visual timeout 20\n"
     "wait 1\nexpect active /ChoosePanelView/Visual/Cell3\nexpect inactive /ChoosePanelView/Visual/Cell4",
     true, "tuthand", {20, 680, 500, 180}},
};

// Two later levels in settings of their own, each at its first choice panel: the kitchen of level
// 17, then, after its win, the sea floor of level 18. The scenario grammar takes a start level only
// before the first start, so these levels have a tour of their own.
const ScreenCase kLaterLevelScreens[] = {
    {"kitchen",
     "set startLevel 17\nstart\nwait-until active \"/[LEVELS]/Level17(Clone)\" timeout 10\n"
     "wait-until inactive LevelLoaderView.visual timeout 10\ntap MenuView.playBtn\n"
     "wait-until active ChoosePanelView.visual timeout 20\nwait 1",
     true, nullptr, {20, 680, 500, 180}},
    {"underwater",
     "play-to-win timeout 60\ntap GameWinView.nextBtn\nwait-until event \"Level 18 Started\" timeout 20\n"
     "wait-until active ChoosePanelView.visual timeout 20\nwait 1",
     true, "kitchen", {20, 680, 500, 180}},
};

// Level 7's first choice panel, in the desert: a run of its own that starts there.
const ScreenCase kDesertScreens[] = {
    {"desert",
     "set startLevel 7\nstart\nwait-until active \"/[LEVELS]/Level7(Clone)\" timeout 10\n"
     "wait-until inactive LevelLoaderView.visual timeout 10\ntap MenuView.playBtn\n"
     "wait-until active ChoosePanelView.visual timeout 20\nwait 1",
     true, nullptr, {20, 680, 500, 180}},
};

// A player restored at level 28 without the downloadable levels, on the shipped content: offline,
// the no-internet window over the waiting level; with the connection back, the download's
// loading screen and then level 28 itself, on the volcano island.
const ScreenCase kDownloadScreens[] = {
    {"no-internet", "start\nnetwork offline\nwait-until active RequireInternetWindow.visual timeout 10\nwait 0.5",
     true, nullptr},
    {"content-loading", "network online\nwait-until active BGContentLoader.loaderView timeout 20", true, "no-internet"},
    {"level28",
     "wait-until active \"/[LEVELS]/Level28(Clone)\" timeout 30\nwait-until inactive LevelLoaderView.visual timeout 10\n"
     "wait-until active MenuView.visual timeout 10\ntap MenuView.playBtn\nwait 2.5",
     true, "content-loading"},
};

// No shipped level offers four options at once yet: a fixture level 1 of four options (the last
// one the panel's rewarded cell) on the shipped content.
const ScreenCase kFixtureScreens[] = {
    {"choice4",
     "start\nwait-until active ChoosePanelView.visual timeout 20\nwait 1\nexpect active /ChoosePanelView/Visual/Cell4",
     true, nullptr, {0, 680, 540, 180}},
};

constexpr int kWindowWidth = 540, kWindowHeight = 960;

std::filesystem::path Dir() { return CROSSROADS_SCREENSHOT_DIR; }
std::filesystem::path ShotOf(const std::string& name) { return Dir() / (name + ".png"); }

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
};

Pixels Read(const std::filesystem::path& file) {
    Pixels p;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    p.width = s->w;
    p.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) p.rgb.push_back(row[4 * x] << 16 | row[4 * x + 1] << 8 | row[4 * x + 2]);
    }
    SDL_FreeSurface(s);
    return p;
}

// Fails unless `area` of the shot holds many colours, none of them covering most of it.
void ExpectPicture(const Pixels& shot, Area area, const std::string& what) {
    std::map<std::uint32_t, std::size_t> counts;
    std::size_t total = 0;
    for (int y = area.y; y < area.y + area.h && y < shot.height; ++y)
        for (int x = area.x; x < area.x + area.w && x < shot.width; ++x, ++total) ++counts[shot.rgb[y * shot.width + x]];
    std::size_t largest = 0;
    for (auto& [colour, n] : counts) largest = std::max(largest, n);
    EXPECT_GT(counts.size(), 16u) << what << " is blank";
    EXPECT_LT(largest, total * 9 / 10) << what << " is mostly one flat colour";
}

// Plays a tour's steps in one windowed run of `game` (a command line that ends in the game's
// options), a screenshot after each row; the run's exit status.
template <std::size_t N>
int PlayTour(const ScreenCase (&screens)[N], const std::string& name, const std::string& game) {
    std::filesystem::create_directories(Dir());
    for (const auto& c : screens) std::filesystem::remove(ShotOf(c.name));
    std::filesystem::path scenario = Dir() / (name + ".scn");
    {
        std::ofstream out(scenario);
        out << "# Made by the screenshot test from its table of screens.\n";
        for (const auto& c : screens) out << c.steps << "\nscreenshot " << ShotOf(c.name).string() << "\n";
    }
    std::string command = game + " --window --fast --scenario " + scenario.string() + " > " +
                          (Dir() / (name + ".log")).string() + " 2>&1";
    return std::system(command.c_str());
}

void ExpectScreen(const ScreenCase& c) {
    Pixels shot = Read(ShotOf(c.name));
    ASSERT_EQ(shot.width, kWindowWidth) << ShotOf(c.name);
    ASSERT_EQ(shot.height, kWindowHeight);
    if (c.drawn) ExpectPicture(shot, Area{0, 0, shot.width, shot.height}, c.name);
    if (c.detail.w > 0) ExpectPicture(shot, c.detail, std::string(c.name) + "'s detail");
    if (c.differsFrom) {
        Pixels other = Read(ShotOf(c.differsFrom));
        ASSERT_EQ(other.rgb.size(), shot.rgb.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < shot.rgb.size(); ++i) differing += shot.rgb[i] != other.rgb[i];
        EXPECT_GT(differing, shot.rgb.size() / 100) << c.name << " looks the same as " << c.differsFrom;
    }
}

std::string GameBinary() {
    const char* bin = std::getenv("CROSSROADS_BIN");
    return bin ? bin : "";
}

class Screens : public testing::TestWithParam<ScreenCase> {
public:
    // Plays the whole tour once for every case.
    static void SetUpTestSuite() {
        ASSERT_FALSE(GameBinary().empty()) << "CROSSROADS_BIN names the game binary";
        runStatus = PlayTour(kScreens, "screens", GameBinary());
    }
    static int runStatus;
};
int Screens::runStatus = -1;

TEST_P(Screens, ScreenshotIsTheWindowAndLooksRight) {
    ASSERT_EQ(runStatus, 0) << "the windowed scenario failed; see " << (Dir() / "screens.log");
    ExpectScreen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Tour, Screens, testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

class LaterLevelScreens : public testing::TestWithParam<ScreenCase> {
public:
    static void SetUpTestSuite() {
        ASSERT_FALSE(GameBinary().empty()) << "CROSSROADS_BIN names the game binary";
        runStatus = PlayTour(kLaterLevelScreens, "later-level-screens", GameBinary());
    }
    static int runStatus;
};
int LaterLevelScreens::runStatus = -1;

TEST_P(LaterLevelScreens, ScreenshotIsTheWindowAndLooksRight) {
    ASSERT_EQ(runStatus, 0) << "the windowed scenario failed; see " << (Dir() / "later-level-screens.log");
    ExpectScreen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Tour, LaterLevelScreens, testing::ValuesIn(kLaterLevelScreens),
                         [](const auto& info) { return std::string(info.param.name); });

class DesertScreens : public testing::TestWithParam<ScreenCase> {
public:
    static void SetUpTestSuite() {
        ASSERT_FALSE(GameBinary().empty()) << "CROSSROADS_BIN names the game binary";
        runStatus = PlayTour(kDesertScreens, "desert-screens", GameBinary());
    }
    static int runStatus;
};
int DesertScreens::runStatus = -1;

TEST_P(DesertScreens, ScreenshotIsTheWindowAndLooksRight) {
    ASSERT_EQ(runStatus, 0) << "the windowed scenario failed; see " << (Dir() / "desert-screens.log");
    ExpectScreen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Tour, DesertScreens, testing::ValuesIn(kDesertScreens),
                         [](const auto& info) { return std::string(info.param.name); });

class DownloadScreens : public testing::TestWithParam<ScreenCase> {
public:
    static void SetUpTestSuite() {
        ASSERT_FALSE(GameBinary().empty()) << "CROSSROADS_BIN names the game binary";
        runStatus = PlayTour(kDownloadScreens, "download-screens",
                             std::string("sh ") + CROSSROADS_SOURCE_DIR "/tests/scenarios/downloads/play-at-level.sh " +
                                 GameBinary() + " " + CROSSROADS_TOOL + " " + CROSSROADS_SOURCE_DIR "/content 28");
    }
    static int runStatus;
};
int DownloadScreens::runStatus = -1;

TEST_P(DownloadScreens, ScreenshotIsTheWindowAndLooksRight) {
    ASSERT_EQ(runStatus, 0) << "the windowed scenario failed; see " << (Dir() / "download-screens.log");
    ExpectScreen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Tour, DownloadScreens, testing::ValuesIn(kDownloadScreens),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::erase(n, '-');
                             return n;
                         });

class FixtureScreens : public testing::TestWithParam<ScreenCase> {
public:
    static void SetUpTestSuite() {
        ASSERT_FALSE(GameBinary().empty()) << "CROSSROADS_BIN names the game binary";
        const std::string here = CROSSROADS_SOURCE_DIR "/tests/frontends/desktop/screenshots/";
        runStatus = PlayTour(kFixtureScreens, "fixture-screens",
                             "sh " + here + "play-fixture-level.sh " + GameBinary() + " " + CROSSROADS_TOOL + " " +
                                 CROSSROADS_SOURCE_DIR "/content " + here + "fixtures/FourOptions.json");
    }
    static int runStatus;
};
int FixtureScreens::runStatus = -1;

TEST_P(FixtureScreens, ScreenshotIsTheWindowAndLooksRight) {
    ASSERT_EQ(runStatus, 0) << "the windowed scenario failed; see " << (Dir() / "fixture-screens.log");
    ExpectScreen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Tour, FixtureScreens, testing::ValuesIn(kFixtureScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
