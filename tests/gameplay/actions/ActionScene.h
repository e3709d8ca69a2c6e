// A running engine with one scene for action tests, stepped at a fixed 0.25 s so that every
// duration the tests use is reached exactly; actions that write what they do into one journal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <functional>

#include "../../platform/core/TestSupport.h"
#include "../../support/TempDir.h"
#include "../../support/TestContext.h"
#include "gameplay/actions/ActionBase.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Engine.h"

namespace actiontest {

constexpr float kStep = 0.25f;

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
};

// Writes "<name>.<effect>" for each of its four effects.
class RecordingAction : public ActionBase {
public:
    Journal* journal = nullptr;

protected:
    void PlayAction() override { journal->Add(name() + ".play"); }
    void ResumeAction() override { journal->Add(name() + ".resume"); }
    void PauseAction() override { journal->Add(name() + ".pause"); }
    void StopAction() override { journal->Add(name() + ".stop"); }
};

struct ActionScene {
    testsupport::TempDir dir;
    engine::PrefsStore prefs{engine::PrefsStore::FileIn(dir.path())};
    engine::Engine engine;
    engine::Scene& scene;
    Journal journal;

    explicit ActionScene(std::function<void(di::Container&)> bindings = {}, bool withContext = true)
        : scene(engine.world().CreateScene("Test")) {
        engine.world().CompleteLoad(scene);
        if (withContext) AttachContext(std::move(bindings));
    }
    // The composition root, for scenes whose services must exist before it binds them; a test
    // adds the services its actions ask for.
    void AttachContext(std::function<void(di::Container&)> bindings) {
        scenetest::AttachContext(scene, std::move(bindings));
    }
    ~ActionScene() { engine.Shutdown(); }

    // A live object carrying one action, its fields set before it awakes as a level file's are.
    template <class A = RecordingAction>
    A& Make(const std::string& name, float duration = 0, bool loop = false) {
        auto go = engine::GameObject::Create(name);
        A& action = go->AddComponent<A>();
        action.duration = duration;
        action.loop = loop;
        if constexpr (std::is_base_of_v<RecordingAction, A>) action.journal = &journal;
        engine.world().Attach(std::move(go), scene);
        return action;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }
};

inline ActionListiner Entry(ActionBase& target, ActionType type) { return ActionListiner{&target, type}; }

}  // namespace actiontest
