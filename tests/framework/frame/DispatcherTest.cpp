/*
 * Checks event delivery and scene switching at their edges: codes nobody listens to, listeners
 * that are destroyed or added while registered codes are in use, and a state manager without a
 * current scene. The dispatcher tests put listening components on objects of one fixture, register
 * them under text codes, post, and look at what was heard. The state manager works against a
 * loader that only records requests, so no scene is really loaded and the names and modes can be
 * compared.
 */
#include <gtest/gtest.h>

#include "../../platform/core/TestSupport.h"
#include "framework/Frame/EventDispatcher.h"
#include "framework/Frame/StateManager.h"

using namespace engine;
using Framework::Interfaces::IEventDispatcherListenier;
using Framework::Managers::Event::EventDispatcher;

namespace {

class Ear : public Component, public IEventDispatcherListenier {
public:
    std::vector<std::string> heard;
    // Runs inside the delivery, after the code is recorded, so a test can change the dispatcher in
    // the middle of a post.
    std::function<void()> onHear;
    void OnEvent(const std::string& code, Component*, Object*) override {
        heard.push_back(code);
        if (onHear) onHear();
    }
};

// The engine fixture is a base class and so is ready before the dispatcher member is made from it.
struct DispatcherTest : enginetest::EngineFixture, ::testing::Test {
    EventDispatcher& dispatcher = Make("Dispatcher").AddComponent<EventDispatcher>();
    Ear& Listener(const std::string& name) { return Make(name).AddComponent<Ear>(); }
};

TEST_F(DispatcherTest, UnknownOrRemovedCodesCallNothing) {
    Ear& a = Listener("A");
    dispatcher.PostNotification("never", &a);
    dispatcher.AddListener("code", &a);
    dispatcher.RemoveEvent("code");
    // Removing a code that was never registered must do nothing.
    dispatcher.RemoveEvent("absent");
    dispatcher.PostNotification("code", &a);
    EXPECT_TRUE(a.heard.empty());
}

TEST_F(DispatcherTest, SceneLoadDropsDestroyedListenersAndEmptyCodes) {
    Ear& gone = Listener("Gone");
    Ear& a = Listener("A");
    Ear& b = Listener("B");
    dispatcher.AddListener("lonely", &gone);
    dispatcher.AddListener("pair", &a);
    dispatcher.AddListener("pair", &b);
    World::Destroy(&gone.gameObject());
    // The frame lets the destruction go through before the post, which then meets a listener that
    // is gone.
    Frames(1);
    dispatcher.PostNotification("lonely", nullptr);  // skipped, no error
    EXPECT_TRUE(dispatcher.Listeners.contains("lonely"));
    // The event is raised by hand, without a load. Posting alone leaves dead entries in place;
    // this is what clears them and drops codes left with no listener.
    engine.scenes().sceneLoaded.Invoke(scene, LoadSceneMode::Additive);
    EXPECT_FALSE(dispatcher.Listeners.contains("lonely"));
    ASSERT_EQ(dispatcher.Listeners["pair"].size(), 2u);
    // The surviving listeners keep the order in which they were added.
    EXPECT_EQ(dispatcher.Listeners["pair"][0].get(), &a);
    EXPECT_EQ(dispatcher.Listeners["pair"][1].get(), &b);
}

TEST_F(DispatcherTest, ListenerAddedDuringAPostIsCalledInTheSameWalk) {
    Ear& a = Listener("A");
    Ear& late = Listener("Late");
    // The list grows from one entry to two while A is being called, and Late must still be
    // reached, so the walk cannot rely on an end or iterators taken before it began.
    a.onHear = [&] {
        if (late.heard.empty()) dispatcher.AddListener("go", &late);
    };
    dispatcher.AddListener("go", &a);
    dispatcher.PostNotification("go", &a);
    EXPECT_EQ(late.heard, std::vector<std::string>{"go"});
}

struct RecordingLoader : Framework::Controllers::Loader::ISceneLoader {
    std::vector<std::pair<std::string, LoadSceneMode>> loads;
    void StartLoad(const std::string& name, LoadSceneMode mode) override { loads.emplace_back(name, mode); }
};

TEST(StateManager, AddSceneWithoutACurrentSceneOnlyLoadsAdditively) {
    enginetest::EngineFixture f;
    enginetest::LogCapture log;
    auto& manager = f.Make("States").AddComponent<Framework::Managers::States::StateManager>();
    RecordingLoader loader;
    manager.loader = &loader;
    // With no current scene there is nothing to unload, so the log holds only the add.
    manager.AddScene("Map", true);
    EXPECT_FALSE(log.Contains("UNLOAD"));
    EXPECT_TRUE(log.Contains("ADDSCENEMap"));
    ASSERT_EQ(loader.loads.size(), 1u);
    EXPECT_EQ(loader.loads[0].second, LoadSceneMode::Additive);
    // Also records the current scene's name, which the reload below depends on.
    manager.ChangeScene("Game");
    EXPECT_EQ(loader.loads.back(), std::make_pair(std::string("Game"), LoadSceneMode::Single));
    EXPECT_EQ(manager.currentSceneName, "Game");
    // The reload logs the unloading of Game and then asks for it additively, unlike ChangeScene,
    // which loads in Single mode.
    manager.ReloadCurrentScene();
    EXPECT_TRUE(log.Contains("UNLOADGame"));
    EXPECT_EQ(loader.loads.back(), std::make_pair(std::string("Game"), LoadSceneMode::Additive));
}

}  // namespace
