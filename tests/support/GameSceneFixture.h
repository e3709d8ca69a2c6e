// What the game-scene unit tests build alike: makers of scene objects, the journal's reports by
// name, and a running engine over a fresh data dir with the build settings and the desktop SDK
// layers, stepped at a fixed time step.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../platform/core/TestSupport.h"
#include "TempDir.h"
#include "TestContext.h"
#include "framework/Security/ProtectionSettings.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/sdk/Sdk.h"
#include "platform/settings/BuildSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace scenetest {

// Makes live objects of one scene, each under an optional parent.
class SceneObjects {
public:
    explicit SceneObjects(engine::Scene& scene) : scene_(scene) {}
    engine::GameObject& Obj(const std::string& name, engine::GameObject* parent = nullptr, bool active = true) {
        auto& go = engine::World::Current().Attach(engine::GameObject::Create(name), scene_, parent);
        go.SetActive(active);
        return go;
    }
    engine::Button& Btn(const std::string& name, engine::GameObject* parent) {
        return Obj(name, parent).AddComponent<engine::Button>();
    }
    engine::Text& Txt(const std::string& name, engine::GameObject* parent) {
        return Obj(name, parent).AddComponent<engine::Text>();
    }

private:
    engine::Scene& scene_;
};

// The journal's reports of one SDK, by name, in order.
inline std::vector<std::string> Reports(sdk::DesktopSdk& layers, const std::string& sdkName,
                                        const std::string& kind = {}) {
    std::vector<std::string> out;
    for (auto& e : layers.journal().entries())
        if (e.sdk == sdkName && (kind.empty() || e.kind == kind)) out.push_back(e.name);
    return out;
}
inline int Count(sdk::DesktopSdk& layers, const std::string& sdkName, const std::string& name) {
    int n = 0;
    for (auto& e : layers.journal().entries()) n += e.sdk == sdkName && e.name == name;
    return n;
}

// A running engine with one scene over a fresh data dir: its preference store, the default build
// settings made current with their protection constants, and the desktop SDK layers on the
// simulated ad network (made after the engine, whose frames they take part in).
struct GameSceneFixture {
    testsupport::TempDir dir;
    engine::BuildSettings settings = engine::BuildSettings::Load(engine::BuildSettings::DefaultFile());
    std::unique_ptr<engine::PrefsStore> prefs;
    enginetest::EngineFixture f;
    std::unique_ptr<sdk::DesktopSdk> layers;
    SceneObjects objects{f.scene};
    const float step;
    double time = 0;  // the game time the last frame reached

    explicit GameSceneFixture(sdk::DesktopSdkOptions options, float fixedStep = 0.25f) : step(fixedStep) {
        engine::BuildSettings::SetCurrent(&settings);
        Framework::Security::ApplyProtectionSettings(settings);
        prefs = std::make_unique<engine::PrefsStore>(engine::PrefsStore::FileIn(dir.path()));
        options.dataDir = dir.path();
        layers = std::make_unique<sdk::DesktopSdk>(options);
    }
    ~GameSceneFixture() {
        f.engine.Shutdown();
        layers.reset();
        engine::BuildSettings::SetCurrent(nullptr);
    }
    GameSceneFixture(const GameSceneFixture&) = delete;
    GameSceneFixture& operator=(const GameSceneFixture&) = delete;

    engine::GameObject& Obj(const std::string& name, engine::GameObject* parent = nullptr, bool active = true) {
        return objects.Obj(name, parent, active);
    }
    engine::Button& Btn(const std::string& name, engine::GameObject* parent) { return objects.Btn(name, parent); }
    void Attach(std::function<void(di::Container&)> bindings) { AttachContext(f.scene, std::move(bindings)); }
    di::Container& container() { return *di::Container::Of(&f.scene); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            time += step;
            f.engine.Step(step);
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s / step + 0.5f)); }
    sdk::SimulatedAdNetwork& Network() { return layers->ads(); }
    std::vector<std::string> Reports(const std::string& sdkName, const std::string& kind = {}) const {
        return scenetest::Reports(*layers, sdkName, kind);
    }
    int Count(const std::string& sdkName, const std::string& name) const {
        return scenetest::Count(*layers, sdkName, name);
    }
};

}  // namespace scenetest
