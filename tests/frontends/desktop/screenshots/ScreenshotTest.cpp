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
#include <set>
#include <string>

namespace {

struct ScreenCase {
    const char* name;
    // Scenario lines leading from the previous screen to this one.
    const char* steps;
    // Whether the screen must show a picture rather than one flat colour.
    bool drawn;
    // A screen this one must visibly differ from (nullptr: none).
    const char* differsFrom;
};

// The preloader and the game scene draw nothing of their own yet; the menu, the choice panel,
// the right and wrong feedback, the win and lose screens, the settings panel and the ads follow
// here as the game gets them.
const ScreenCase kScreens[] = {
    {"preloader", "start\nframes 2", false, nullptr},
    {"game", "wait-until active /GameSceneContext timeout 5\nframes 30", false, nullptr},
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

class Screens : public testing::TestWithParam<ScreenCase> {
public:
    // Plays the whole tour once for every case.
    static void SetUpTestSuite() {
        std::filesystem::create_directories(Dir());
        for (const auto& c : kScreens) std::filesystem::remove(ShotOf(c.name));
        std::filesystem::path scenario = Dir() / "screens.scn";
        {
            std::ofstream out(scenario);
            out << "# Made by the screenshot test from its table of screens.\n";
            for (const auto& c : kScreens) out << c.steps << "\nscreenshot " << ShotOf(c.name).string() << "\n";
        }
        const char* bin = std::getenv("CROSSROADS_BIN");
        ASSERT_TRUE(bin) << "CROSSROADS_BIN names the game binary";
        std::string command = std::string(bin) + " --window --fast --scenario " + scenario.string() + " > " +
                              (Dir() / "screens.log").string() + " 2>&1";
        runStatus = std::system(command.c_str());
    }
    static int runStatus;
};
int Screens::runStatus = -1;

TEST_P(Screens, ScreenshotIsTheWindowAndLooksRight) {
    ASSERT_EQ(runStatus, 0) << "the windowed scenario failed; see " << (Dir() / "screens.log");
    const ScreenCase& c = GetParam();
    Pixels shot = Read(ShotOf(c.name));
    ASSERT_EQ(shot.width, kWindowWidth) << ShotOf(c.name);
    ASSERT_EQ(shot.height, kWindowHeight);
    if (c.drawn) {
        std::map<std::uint32_t, std::size_t> counts;
        for (auto v : shot.rgb) ++counts[v];
        std::size_t largest = 0;
        for (auto& [colour, n] : counts) largest = std::max(largest, n);
        EXPECT_GT(counts.size(), 16u) << c.name << " is blank";
        EXPECT_LT(largest, shot.rgb.size() * 9 / 10) << c.name << " is mostly one flat colour";
    }
    if (c.differsFrom) {
        Pixels other = Read(ShotOf(c.differsFrom));
        ASSERT_EQ(other.rgb.size(), shot.rgb.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < shot.rgb.size(); ++i) differing += shot.rgb[i] != other.rgb[i];
        EXPECT_GT(differing, shot.rgb.size() / 100) << c.name << " looks the same as " << c.differsFrom;
    }
}

INSTANTIATE_TEST_SUITE_P(Tour, Screens, testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
