// The window with the real game attached, on SDL's dummy video driver: the mouse reaches the game
// through the letterbox, Escape goes to the game's back-button hook first and otherwise asks
// before quitting, the ad card covers the game and closes from its button, screenshots are the
// window's size.
#include <gtest/gtest.h>

#include <set>

#include "GameWindowFixture.h"
#include "DesktopWindow.h"
#include "GameHost.h"
#include "SdlTestSupport.h"
#include "../../support/TempDir.h"
#include "platform/audio/AudioService.h"
#include "platform/input/BackButton.h"
#include "platform/input/Input.h"
#include "platform/prefs/DataDirLock.h"
#include "platform/render/Screen.h"

namespace {

using crossroads::desktop::DesktopWindow;
using crossroads::desktop::PlatformScreen;
using namespace crossroads::desktop::test;

std::filesystem::path ShotFile(const std::string& name) {
    return std::filesystem::path(CROSSROADS_SCREENSHOT_DIR) / ("window-" + name + ".png");
}

// How many different colours a saved screenshot has, and its size.
struct Shot {
    int width = 0, height = 0;
    std::size_t colours = 0;
};
Shot Inspect(const std::filesystem::path& file) {
    Shot shot;
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return shot;
    shot.width = s->w;
    shot.height = s->h;
    std::set<std::uint32_t> seen;
    for (int y = 0; y < s->h; y += 3)
        for (int x = 0; x < s->w; x += 3) {
            RGBA p = PixelAt(s, x, y);
            seen.insert(static_cast<std::uint32_t>(p.r << 16 | p.g << 8 | p.b));
        }
    shot.colours = seen.size();
    SDL_FreeSurface(s);
    return shot;
}

class WindowTest : public GameWindowFixture<> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenWindowWithGame());
        Frames(2);
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        window->HandleEvent(e);
    }
    void Mouse(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(x / window->pixelScale());
        e.button.y = static_cast<int>(y / window->pixelScale());
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = e.button.x;
            e.motion.y = e.button.y;
        }
        window->HandleEvent(e);
    }
    // Clicks a platform screen's button through the window's own mouse path.
    void ClickButton(const std::string& id) {
        auto centre = window->screens().ButtonCentre(id);
        ASSERT_TRUE(centre) << id;
        engine::Vector2 at = window->letterbox().ToWindow(*centre);
        Mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y);
        Mouse(SDL_MOUSEBUTTONUP, at.x, at.y);
    }
};

TEST_F(WindowTest, GameScreenIsTheCanvasInRealPixels) {
    EXPECT_EQ(engine::Screen::width(), window->letterbox().screenWidth());
    EXPECT_EQ(engine::Screen::height(), window->letterbox().screenHeight());
    EXPECT_EQ(engine::Screen::width() * 16, engine::Screen::height() * 9);
}

TEST_F(WindowTest, MouseIsThePointerWithTheOriginAtTheBottomLeft) {
    const auto& box = window->letterbox();
    float x = static_cast<float>(box.viewport().x) + 100, y = static_cast<float>(box.viewport().y) + 200;
    Mouse(SDL_MOUSEBUTTONDOWN, x, y);
    host->Step(1.0f / 60.0f);
    const engine::InputState& input = host->input().state();
    EXPECT_TRUE(input.buttonDown());
    EXPECT_NEAR(input.position().x, 100, 1);
    EXPECT_NEAR(input.position().y, static_cast<float>(box.screenHeight()) - 200, 1);
    Mouse(SDL_MOUSEBUTTONUP, x, y);
    host->Step(1.0f / 60.0f);
    EXPECT_TRUE(host->input().state().buttonUp());
}

// The wheel reaches the game as turned, also where the desktop reports it flipped.
TEST_F(WindowTest, TheMouseWheelIsTheGamesScrollAsTurned) {
    for (Uint32 direction : {SDL_MOUSEWHEEL_NORMAL, SDL_MOUSEWHEEL_FLIPPED}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = direction == SDL_MOUSEWHEEL_FLIPPED ? -1.5f : 1.5f;
        e.wheel.y = 1;
        e.wheel.direction = direction;
        window->HandleEvent(e);
        host->Step(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(host->input().state().scroll(), 1.5f) << direction;
        EXPECT_EQ(engine::Input::mouseScrollDelta(), (engine::Vector2{0, 1.5f}));
    }
}

TEST_F(WindowTest, EscapeWithNothingOpenAsksBeforeQuitting) {
    Key(SDLK_ESCAPE);
    ASSERT_EQ(window->screens().Top(), PlatformScreen::Quit);
    Frames(1);
    ASSERT_FALSE(window->Screenshot(ShotFile("quit")));
    Shot shot = Inspect(ShotFile("quit"));
    EXPECT_GT(shot.colours, 5u) << "the question is drawn over the game";
    Key(SDLK_ESCAPE);
    EXPECT_EQ(window->screens().Top(), PlatformScreen::None) << "Escape again keeps playing";
    EXPECT_TRUE(window->PumpEvents());
    Key(SDLK_ESCAPE);
    Frames(1);
    ClickButton("quit.yes");
    EXPECT_TRUE(window->closing());
    EXPECT_FALSE(window->PumpEvents());
}

TEST_F(WindowTest, EscapeGoesToTheGamesWindowFirst) {
    int closedByGame = 0;
    auto hook = engine::BackButton::pressed().Subscribe([&](engine::BackPress& press) {
        ++closedByGame;
        press.handled = true;
    });
    Key(SDLK_ESCAPE);
    EXPECT_EQ(closedByGame, 1);
    EXPECT_EQ(window->screens().Top(), PlatformScreen::None);
}

TEST_F(WindowTest, AdCardCoversTheGameAndItsCloseButtonEndsIt) {
    sdk::SimulatedAdNetwork& ads = host->sdk().ads();
    // The game scene initialises the network a second in; loads answer once it has.
    for (int i = 0; i < 600 && !ads.IsInitialized(); ++i) Frames(1);
    ASSERT_TRUE(ads.IsInitialized());
    ads.LoadInterstitial("interstitial");
    for (int i = 0; i < 600 && !ads.IsInterstitialReady("interstitial"); ++i) Frames(1);
    ASSERT_TRUE(ads.IsInterstitialReady("interstitial"));
    ads.ShowInterstitial("interstitial", "test");
    Frames(2);
    ASSERT_EQ(window->screens().Top(), PlatformScreen::Ad);
    // The game does not see presses on the card.
    const auto& box = window->letterbox();
    Mouse(SDL_MOUSEBUTTONDOWN, static_cast<float>(box.viewport().x) + 50, static_cast<float>(box.viewport().y) + 50);
    host->Step(1.0f / 60.0f);
    EXPECT_FALSE(host->input().state().buttonDown());
    Mouse(SDL_MOUSEBUTTONUP, static_cast<float>(box.viewport().x) + 50, static_cast<float>(box.viewport().y) + 50);

    ASSERT_FALSE(window->Screenshot(ShotFile("ad")));
    Shot shot = Inspect(ShotFile("ad"));
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window->sdlRenderer(), &w, &h);
    EXPECT_EQ(shot.width, w);
    EXPECT_EQ(shot.height, h);
    EXPECT_GT(shot.colours, 8u);
    ClickButton("ad.close");
    Frames(2);
    EXPECT_FALSE(ads.card().visible);
}

TEST(WindowDataInUse, AnotherGameHoldingTheDataIsShownAsAMessage) {
    UseDummyVideo();
    testsupport::TempDir data;
    auto lock = engine::DataDirLock::TryLockExclusive(data.path());
    ASSERT_TRUE(lock);
    crossroads::desktop::WindowOptions options;
    options.contentDir = ContentDir();
    options.sound = false;
    std::string error;
    auto window = DesktopWindow::Open(options, error);
    ASSERT_TRUE(window) << error;
    try {
        crossroads::GameHost host(crossroads::HostOptions{ContentDir(), data.path(), {}});
        FAIL() << "the second game started on data in use";
    } catch (const crossroads::DataInUseError& e) {
        window->screens().ShowDataInUse(e.what());
    }
    ASSERT_FALSE(window->Screenshot(ShotFile("data-in-use")));
    EXPECT_GT(Inspect(ShotFile("data-in-use")).colours, 5u);
    EXPECT_TRUE(window->screens().Back());
    EXPECT_TRUE(window->screens().dataInUseDismissed());
}

// The software renderer says it waits for vsync but presents at once; a window that believed it
// would run the game loop unpaced, as fast as the machine goes.
TEST(WindowPacing, TheSoftwareRendererLeavesThePacingToTheGame) {
    UseDummyVideo();
    crossroads::desktop::WindowOptions options;
    options.contentDir = ContentDir();
    options.sound = false;
    options.vsync = true;
    std::string error;
    auto window = DesktopWindow::Open(options, error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(window->rendererName(), "software");
    EXPECT_FALSE(window->vsync());
}

// Opening the sound device costs more than the first frame: it opens once that frame is shown,
// and the game then plays through it.
TEST(WindowSound, TheSoundDeviceOpensOnceTheFirstFrameIsShown) {
    UseDummyVideo();
    testsupport::TempDir data;
    crossroads::desktop::WindowOptions options;
    options.contentDir = ContentDir();
    options.vsync = false;
    std::string error;
    auto window = DesktopWindow::Open(options, error);
    ASSERT_TRUE(window) << error;
    crossroads::GameHost host(crossroads::HostOptions{ContentDir(), data.path(), {}});
    window->Attach(host);
    host.Start();
    host.Step(1.0f / 60.0f);
    EXPECT_NE(engine::AudioService::Current().headless(), nullptr) << "the device opened before the first frame";
    window->Present();
    ASSERT_TRUE(window->shown());
    EXPECT_EQ(engine::AudioService::Current().headless(), nullptr) << "the first frame shown left the game silent";
    window->Detach();
    host.Shutdown();
}

}  // namespace
