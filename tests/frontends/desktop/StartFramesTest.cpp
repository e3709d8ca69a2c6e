// The start of the game as the window shows it, frame by frame on SDL's dummy video driver, played
// as the game's own loop plays it: the window stays closed until a frame has a picture, the first
// picture it shows is the preloader's, no frame on the way to the game is black, and the
// preloader's bar fills with the load.
#include <gtest/gtest.h>

#include <vector>

#include "GameWindowFixture.h"
#include "framework/Frame/LoaderView.h"
#include "framework/UIAnim/ValueViews.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {

using namespace crossroads::desktop::test;

// What one presented frame showed.
struct ShownFrame {
    bool windowShown = false;
    bool preloaderLive = false;
    float barFill = -1;  // the preloader bar's fill; -1 once the preloader is gone
    bool gameShown = false;
    double darkShare = 0;
    long barGold = 0;  // gold pixels across the middle of the bar
};

class StartFramesTest : public GameWindowFixture<> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        shownBeforeTheGame = window->shown();
        AttachGame();
    }

    // The loading overlay of the game scene has made way for the game (the level, or the menu).
    bool GameShown() const {
        const engine::World& world = host->engine().world();
        const engine::GameObject* loader = world.Find("LevelLoaderView");
        const engine::GameObject* overlay = loader ? loader->FindChild("Visual") : nullptr;
        return overlay && !overlay->activeInHierarchy();
    }

    // One frame as the game's loop runs it, and what the window then held.
    ShownFrame Frame() {
        Frames(1);
        ShownFrame f;
        f.windowShown = window->shown();
        f.gameShown = GameShown();
        const engine::World& world = host->engine().world();
        f.preloaderLive = world.FindScene("Preloader") != nullptr;
        if (auto* view = world.FindObjectOfType<Framework::Views::LoaderView>())
            if (!view->loadingIndicators.empty())
                if (auto* bar = dynamic_cast<Framework::Views::FillingImageView*>(view->loadingIndicators[0].get()))
                    if (auto* image = bar->_image.get()) f.barFill = image->fillAmount;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(window->sdlRenderer(), &w, &h);
        std::vector<Uint8> rgba(static_cast<std::size_t>(w) * h * 4);
        EXPECT_EQ(SDL_RenderReadPixels(window->sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4), 0)
            << SDL_GetError();
        long dark = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            if (rgba[i] < 24 && rgba[i + 1] < 24 && rgba[i + 2] < 24) ++dark;
        // The bar's middle line: 160 canvas units below the centre, 600 of its 640 wide.
        const int y = h * (960 + 160) / 1920;
        for (int x = w * 240 / 1080; x < w * 840 / 1080; ++x) {
            const Uint8* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            if (p[0] > 200 && p[1] > 150 && p[2] < 160) ++f.barGold;
        }
        f.darkShare = static_cast<double>(dark) / (static_cast<double>(w) * h);
        return f;
    }

    // Every frame from the first step until the game shows (at most ten seconds).
    std::vector<ShownFrame> PlayToTheGame() {
        std::vector<ShownFrame> frames;
        for (int i = 0; i < 600 && !GameShown(); ++i) frames.push_back(Frame());
        EXPECT_TRUE(GameShown()) << "the loading overlay never went";
        return frames;
    }

    bool shownBeforeTheGame = true;
};

TEST_F(StartFramesTest, TheWindowOpensOnThePreloaderAndNoFrameToTheGameIsBlack) {
    EXPECT_FALSE(shownBeforeTheGame) << "the window is up before anything is drawn in it";
    auto frames = PlayToTheGame();
    std::size_t first = 0;
    while (first < frames.size() && !frames[first].windowShown) ++first;
    ASSERT_LT(first, frames.size()) << "the window never opened";
    EXPECT_TRUE(frames[first].preloaderLive) << "the first frame shown is not the preloader's";
    EXPECT_GE(frames[first].barFill, 0.0f);
    for (std::size_t i = first; i < frames.size(); ++i)
        EXPECT_LT(frames[i].darkShare, 0.02) << "frame " << i << " is black in " << frames[i].darkShare * 100 << "%";
}

// Read from the pixels, as the player sees it: the preloader's bar and then the game scene's
// overlay, which takes it over full.
TEST_F(StartFramesTest, TheBarFillsWithTheLoad) {
    auto frames = PlayToTheGame();
    std::vector<long> gold;
    for (const auto& f : frames)
        if (f.windowShown && !f.gameShown) gold.push_back(f.barGold);
    ASSERT_GE(gold.size(), 3u);
    const long row = window->letterbox().screenWidth() * 600 / 1080;
    EXPECT_EQ(gold.front(), 0) << "the bar does not start empty";
    EXPECT_GT(gold.back(), row * 9 / 10) << "the bar is not full when the game is loaded";
    bool between = false;
    for (std::size_t i = 1; i < gold.size(); ++i) {
        EXPECT_GE(gold[i], gold[i - 1]) << "the bar went back at frame " << i;
        between = between || (gold[i] > row / 10 && gold[i] < row * 9 / 10);
    }
    EXPECT_TRUE(between) << "the bar jumps from empty to full without showing the load between";
}

}  // namespace
