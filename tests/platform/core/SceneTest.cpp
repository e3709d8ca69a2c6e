/*
 * Checks scene loading by name and the dependency container a scene carries, both through a real
 * Engine. The loading tests write small JSON scenes to a temporary folder, ask for loads and
 * unloads, step the engine by whole frames, then compare the world with the recorded events. The
 * container tests build a scene by hand, bind components and plain objects, and resolve them to
 * compare identity, injection order and disposal. Marker has to be registered before a scene
 * naming it loads, and the shared disposal counter has to be set before anything is disposed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "platform/di/SceneContext.h"

using namespace engine;

namespace {

// Describe ties the JSON key "note" to the member, so a scene file can fill it through its
// "fields" object.
class Marker : public Component {
public:
    std::string note;
    static void Describe(Fields<Marker>& f) { f("note", &Marker::note); }
};

struct ContentDir {
    std::filesystem::path root;
    // Process id and test name in the path keep parallel runs and neighbouring tests apart.
    // current_test_info() is null outside a running test, so this can be built in a fixture or a
    // test body but not as a global.
    ContentDir() {
        root = std::filesystem::temp_directory_path() / ("crossroads-scenes-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "scenes");
        Write("A", "Alpha");
        Write("B", "Beta");
        // Valid JSON whose component type is never registered, so the failure comes from the
        // unknown type and not from parsing.
        std::ofstream(root / "scenes" / "Broken.json") << R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Nope"}]}]})";
    }
    ~ContentDir() { std::filesystem::remove_all(root); }
    // The names are pasted in without escaping, so they must hold no quote or backslash.
    // Write("A", "Alpha") makes scenes/A.json with one object Alpha whose Marker note is "A".
    void Write(const std::string& scene, const std::string& objectName) {
        std::ofstream(root / "scenes" / (scene + ".json"))
            << R"({"objects": [{"id": 1, "name": ")" << objectName << R"(", "components": [{"type": "Marker", "fields": {"note": ")"
            << scene << R"("}}]}]})";
    }
};

struct SceneTest : ::testing::Test {
    // Declared before the engine: the scene files exist when the engine receives the root, and the
    // folder is removed after the engine is gone.
    ContentDir content;
    Engine engine{{content.root}};
    std::vector<std::string> changes;
    // These handles keep the handlers connected. Being the last members they are destroyed first,
    // so no handler can run once changes is gone.
    Subscription loaded, active;
    SceneTest() {
        engine.registry().Register<Marker>("Marker");
        loaded = engine.scenes().sceneLoaded.Subscribe([this](Scene& s, LoadSceneMode) { changes.push_back("loaded " + s.name()); });
        active = engine.scenes().activeSceneChanged.Subscribe([this](Scene*, Scene& s) { changes.push_back("active " + s.name()); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }
};

TEST_F(SceneTest, SingleLoadReplacesEveryOpenSceneAtTheEndOfTheFrame) {
    engine.scenes().LoadScene("A");
    // LoadScene only queues the request; the scene opens during the next Step.
    EXPECT_EQ(engine.scenes().sceneCount(), 0);
    Frames(1);
    ASSERT_NE(engine.world().Find("Alpha"), nullptr);
    engine.scenes().LoadScene("B", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(engine.scenes().sceneCount(), 2);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "A");
    engine.scenes().LoadScene("B");
    Frames(1);
    EXPECT_EQ(engine.scenes().sceneCount(), 1);
    EXPECT_EQ(engine.world().Find("Alpha"), nullptr);
    // Three loads give five events: a single load announces the new active scene before its loaded
    // event, while the additive B in the middle announces only loaded.
    EXPECT_EQ(changes, (std::vector<std::string>{"active A", "loaded A", "loaded B", "active B", "loaded B"}));
}

TEST_F(SceneTest, AsyncLoadReportsProgressThenCompletes) {
    auto op = engine.scenes().LoadSceneAsync("A");
    std::vector<float> progress{op->progress()};
    // The limit of 20 readings ends the loop if the load never completes.
    while (!op->isDone() && progress.size() < 20) {
        Frames(1);
        progress.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    // One reading precedes the first frame, so more than two means the load took at least two
    // frames.
    EXPECT_GT(progress.size(), 2u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_NE(engine.world().Find("Alpha"), nullptr);
}

TEST_F(SceneTest, AsyncUnloadRemovesTheScene) {
    engine.scenes().LoadScene("A");
    // Queued after the single load of A; the other way round, A would replace B.
    engine.scenes().LoadScene("B", LoadSceneMode::Additive);
    Frames(1);
    auto op = engine.scenes().UnloadSceneAsync("B");
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.scenes().sceneCount(), 1);
}

TEST_F(SceneTest, BadSceneFileIsLoggedAndChangesNothing) {
    enginetest::LogCapture capture;
    engine.scenes().LoadScene("A");
    Frames(1);
    auto op = engine.scenes().LoadSceneAsync("Broken");
    Frames(5);
    // A failed load never counts as done, so code that waits on isDone() alone would wait for
    // ever; error() has to be read too.
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(op->error().find("unknown component type Nope"), std::string::npos);
    EXPECT_TRUE(capture.Contains("scenes/Broken.json"));
    EXPECT_NE(engine.world().Find("Alpha"), nullptr);
    EXPECT_EQ(engine.world().Find("X"), nullptr);
}

// --- the scene container ---

class ISound {
public:
    virtual ~ISound() = default;
    virtual std::string Which() const = 0;
};
class SoundChannel : public Component, public ISound {
public:
    std::string channel;
    std::string Which() const override { return channel; }
};
struct Model : di::IDisposable {
    int inits = 0;
    bool disposed = false;
    // Shared by Model and Service and pointing at a local of the running test. Both Dispose
    // methods dereference it, so it must be set before either object can be disposed.
    static int* disposals;
    void Init() { ++inits; }
    void Dispose() override { ++*disposals; }
};
int* Model::disposals = nullptr;
// Takes its parts from the container while being constructed. References cannot be empty, so both
// bindings must resolve at that moment, and the name "music" selects the named ISound instead of
// the unnamed one.
struct Controller {
    Model& model;
    ISound& music;
    explicit Controller(di::Container& c) : model(c.Resolve<Model>()), music(c.Resolve<ISound>("music")) {}
};
class Service : public Behaviour, public di::IInjectable, public di::IDisposable {
public:
    Model* model = nullptr;
    bool awokeInjected = false;
    void InjectFields(di::Injector& in) override { in(model); }
    // Records whether the field was already filled, which holds only if injection comes before
    // Awake.
    void Awake() override { awokeInjected = model != nullptr; }
    void Dispose() override { ++*Model::disposals; }
};

// Both pointers must be set before the object is attached to a scene, because InstallBindings
// passes them on as they are.
class TestRoot : public di::SceneContext {
public:
    SoundChannel* sound = nullptr;
    SoundChannel* music = nullptr;

protected:
    void InstallBindings(di::Container& c) override {
        c.BindInstance<ISound>(sound);
        c.BindInstance<ISound>(music, "music");
        // Init is handed over to run on the new instance. Two resolves later inits is still 1, so
        // it runs per instance and not per resolve.
        c.BindShared<Model>({}, {}, &Model::Init);
        c.BindShared<Controller>();
        c.BindNewComponent<Service>();
    }
};

TEST(Container, BindingKindsNamesAndDisposal) {
    int disposals = 0;
    Model::disposals = &disposals;
    Engine engine;
    Scene& scene = engine.world().CreateScene("Game");
    engine.world().CompleteLoad(scene);
    auto& sound = engine.world().CreateGameObject("Sound").AddComponent<SoundChannel>();
    sound.channel = "sound";
    auto& music = engine.world().CreateGameObject("Music").AddComponent<SoundChannel>();
    music.channel = "music";
    // Created detached so that its fields can be set before the scene sees it. Attach takes
    // ownership, and the root reference stays valid because only the pointer is moved.
    auto rootObject = GameObject::Create("Root");
    auto& root = rootObject->AddComponent<TestRoot>();
    root.sound = &sound;
    root.music = &music;
    engine.world().Attach(std::move(rootObject), scene);

    di::Container& c = *di::Container::Of(&scene);
    EXPECT_EQ(c.Resolve<ISound>().Which(), "sound");
    EXPECT_EQ(c.Resolve<ISound>("music").Which(), "music");
    Model& model = c.Resolve<Model>();
    EXPECT_EQ(&c.Resolve<Model>(), &model);  // one per scene
    EXPECT_EQ(model.inits, 1);
    EXPECT_EQ(&c.Resolve<Controller>().music, &music);
    Service& service = c.Resolve<Service>();
    EXPECT_TRUE(service.awokeInjected);  // filled at creation, before it awakes
    EXPECT_EQ(service.gameObject().name(), "Service");
    // BindNewComponent puts the service on an object of its own, named after the type, and not on
    // the context's object.
    EXPECT_NE(&service.gameObject(), &root.gameObject());
    EXPECT_THROW(c.Resolve<ISound>("nope"), di::ResolveError);

    engine.world().UnloadScene(scene);
    // One for Model and one for Service; Controller and the sound channels are not disposable.
    EXPECT_EQ(disposals, 2);
}

// A field nothing is bound for fails the creation that asked, naming each asker of the chain
// before the type it lacks: here the service asks for the model, which is not bound.
class Asker : public Behaviour, public di::IInjectable {
public:
    Service* service = nullptr;
    void InjectFields(di::Injector& in) override { in(service); }
};

TEST(Container, AMissingBindingNamesWhoAskedAndWhat) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("Game");
    engine.world().CompleteLoad(scene);
    di::Container c(scene);
    c.BindNewComponent<Asker>();
    c.BindNewComponent<Service>();
    try {
        c.Resolve<Asker>();
        // Reached only when Resolve did not throw.
        ADD_FAILURE() << "resolved without a model";
    } catch (const di::ResolveError& e) {
        EXPECT_NE(std::string(e.what()).find("Asker asks: Service asks: nothing is bound for"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("Model"), std::string::npos) << e.what();
    }
}

}  // namespace
