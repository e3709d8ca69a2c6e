// The connection watch against a real probe: the HTTP layer reading a file:// address that
// answers, or set offline. Probes every 5 s, window and events after every probe.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "../../platform/core/TestSupport.h"
#include "../../support/TempDir.h"
#include "platform/net/Http.h"
#include "platform/scene/Engine.h"
#include "platform/settings/BuildSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/connectivity/ErrorWindow.h"
#include "services/connectivity/RequireInternetWindowController.h"

namespace {

struct WatchWorld {
    testsupport::TempDir dir;
    engine::BuildSettings settings = engine::BuildSettings::Load(engine::BuildSettings::DefaultFile());
    engine::net::Http http{{"file://" + dir.path().string() + "/"}};
    enginetest::EngineFixture f;
    RequireInternetWindowController* watch = nullptr;
    RequireInternetWindow* window = nullptr;
    engine::GameObject* visual = nullptr;
    int online = 0, offline = 0;
    engine::Subscription onOnline, onOffline;
    enginetest::LogCapture log;

    WatchWorld() {
        std::ofstream(dir / "probe.txt") << "ok";
        settings.ApplyOverride("probeAddress=file://" + (dir / "probe.txt").string());
        engine::BuildSettings::SetCurrent(&settings);
        RequireInternetWindowController::isOnline = true;
        auto& w = f.Make("RequireInternetWindow");
        window = &w.AddComponent<RequireInternetWindow>();
        visual = &f.Make("Visual", &w);
        visual->SetActive(false);
        window->visual = visual;
        watch = &f.Make("Watch").AddComponent<RequireInternetWindowController>();
        watch->requireInternetWindow = window;
        onOnline = watch->OnlineAction.Subscribe([this] { ++online; });
        onOffline = watch->OfflineAction.Subscribe([this] { ++offline; });
        Frames(1);
    }
    ~WatchWorld() {
        engine::BuildSettings::SetCurrent(nullptr);
        RequireInternetWindowController::isOnline = true;
    }
    // Frames of 0.05 s. A probe's answer is delivered in the frame it was sent in: the worker is
    // waited for, so that game time and the probes' answers keep a fixed order.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            f.engine.Step(0.05f);
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (http.Pending() > 0 && std::chrono::steady_clock::now() < until) {
                http.Pump();
                if (http.Pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s / 0.05f + 0.5f)); }
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : log.lines) n += l.text == line;
        return n;
    }
};

TEST(ConnectionWatch, OfflineShowsTheWindowAfterTheFirstProbeAndEveryProbeSaysSo) {
    WatchWorld w;
    w.http.SetOffline(true);
    w.watch->StartListiner();
    w.Frames(2);
    EXPECT_TRUE(w.visual->activeSelf());
    EXPECT_EQ(w.offline, 1);
    EXPECT_FALSE(RequireInternetWindowController::isOnline);
    w.Seconds(4.8f);
    EXPECT_EQ(w.offline, 1);  // the next probe waits the interval
    w.Seconds(5.2f);
    EXPECT_EQ(w.offline, 3);
    EXPECT_EQ(w.online, 0);
    EXPECT_EQ(w.Count(" OFFLINE "), 3);
    EXPECT_TRUE(w.visual->activeSelf());
}

// Online, each probe raises OnlineAction, not only the first after a change.
TEST(ConnectionWatch, TheConnectionBackHidesTheWindowAndEveryAnsweredProbeRaisesOnline) {
    WatchWorld w;
    w.http.SetOffline(true);
    w.watch->StartListiner();
    w.Frames(2);
    ASSERT_TRUE(w.visual->activeSelf());
    w.http.SetOffline(false);
    w.Seconds(5.1f);
    EXPECT_FALSE(w.visual->activeSelf());
    EXPECT_EQ(w.online, 1);
    EXPECT_TRUE(RequireInternetWindowController::isOnline);
    w.Seconds(10);
    EXPECT_EQ(w.online, 3);
    EXPECT_EQ(w.Count(" ONLINE "), 3);
}

// After a stop at most the probe under way and its wait finish; the window keeps its state.
TEST(ConnectionWatch, AStoppedWatchEndsBeforeItsNextProbe) {
    WatchWorld w;
    w.http.SetOffline(true);
    w.watch->StartListiner();
    w.Frames(2);
    w.watch->StopListiner();
    w.Seconds(30);
    EXPECT_EQ(w.offline, 1);
    EXPECT_FALSE(w.watch->LoopRunning());
    EXPECT_TRUE(w.visual->activeSelf());
}

// Starting again while the stopped loop still waits keeps one loop: probes do not double.
TEST(ConnectionWatch, StartingAgainDuringTheLastWaitKeepsOneLoop) {
    WatchWorld w;
    w.http.SetOffline(true);
    w.watch->StartListiner();
    w.Frames(2);
    w.watch->StopListiner();
    w.watch->StartListiner();
    w.Seconds(10.1f);
    EXPECT_EQ(w.offline, 3);
}

TEST(ErrorWindow, ShowsItsTextAndItsButtonQuits) {
    enginetest::EngineFixture f;
    auto& go = f.Make("ErrorWindow");
    go.SetActive(false);
    auto& window = go.AddComponent<ErrorWindow>();
    window.errorText = &f.Make("Text", &go).AddComponent<engine::Text>();
    window.closeButton = &f.Make("Close", &go).AddComponent<engine::Button>();
    window.Show("The content cannot be read");
    f.Frames(1);
    EXPECT_TRUE(go.activeSelf());
    EXPECT_EQ(window.errorText->text, "The content cannot be read");
    EXPECT_FALSE(f.engine.quitRequested());
    window.closeButton->onClick.Invoke();
    EXPECT_TRUE(f.engine.quitRequested());
}

}  // namespace
