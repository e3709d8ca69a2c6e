// A running engine with one loaded scene, stepped at a fixed 60 Hz.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace enginetest {

struct EngineFixture {
    engine::Engine engine;
    // Declared after engine because its initializer calls into engine; swapping the two would use
    // an engine not yet built.
    engine::Scene& scene;
    EngineFixture() : scene(engine.world().CreateScene("Test")) { engine.world().CompleteLoad(scene); }
    engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine.world().CreateGameObject(name, parent);
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};

// Collects log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this, so the destructor must remove it by its token or later log lines
        // would go to a dead object. The view is copied into a string to outlast the call.
        token_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            lines.push_back({level, std::string(line)});
        });
    }
    ~LogCapture() { engine::Log::RemoveSink(token_); }
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
    // Looks within single lines, so text split over two lines is not found.
    bool Contains(const std::string& part) const {
        for (auto& l : lines)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

private:
    int token_;
};

}  // namespace enginetest
