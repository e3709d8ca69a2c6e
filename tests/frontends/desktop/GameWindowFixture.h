// A window on SDL's dummy video driver with the real game attached, stepped as the game's own
// loop steps it: a base for the tests of what the window shows of the running game.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "DesktopWindow.h"
#include "GameHost.h"
#include "SdlTestSupport.h"
#include "../../support/TempDir.h"


namespace crossroads::desktop::test {

template <class Base = testing::Test>
class GameWindowFixture : public Base {
protected:
    // Wrap in ASSERT_NO_FATAL_FAILURE: without a window there is nothing to test.
    void OpenWindow() {
        UseDummyVideo();
        WindowOptions options;
        options.contentDir = ContentDir();
        options.vsync = false;
        options.sound = false;
        std::string error;
        window = DesktopWindow::Open(options, error);
        ASSERT_TRUE(window) << error;
    }
    void AttachGame(engine::SettingsOptions settings = {}) {
        host = std::make_unique<GameHost>(HostOptions{ContentDir(), data.path(), std::move(settings)});
        window->Attach(*host);
        host->Start();
    }
    void OpenWindowWithGame(engine::SettingsOptions settings = {}) {
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        AttachGame(std::move(settings));
    }
    void TearDown() override {
        if (window) window->Detach();
        if (host) host->Shutdown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window->PumpEvents();
            host->Step(1.0f / 60.0f);
            window->Present();
        }
    }

    testsupport::TempDir data;
    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<GameHost> host;
};

}  // namespace crossroads::desktop::test
