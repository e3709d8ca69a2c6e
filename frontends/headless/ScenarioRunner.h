// Plays a parsed scenario against the real game, headless, on a fixed 60 Hz step.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CrashCapture.h"
#include "GameHost.h"
#include "SessionRecorder.h"
#include "platform/core/Event.h"
#include "Scenario.h"
#include "TargetFinder.h"

class ChoosPanelCell;

namespace crossroads {

// What a window front end does for a scenario played visibly; headless runs have none.
class ScenarioWindow {
public:
    virtual ~ScenarioWindow() = default;
    // Each game the scenario starts (restart-app starts another), before its first frame.
    virtual void HostStarted(GameHost& host) = 0;
    // Before the game closes, while it is still whole.
    virtual void HostStopping(GameHost& host) = 0;
    // After every frame: show it. False when the person closed the window (the run stops).
    virtual bool Frame(GameHost& host) = 0;
    // Saves what the window shows now; the reason when it could not.
    virtual std::optional<std::string> Screenshot(GameHost& host, const std::filesystem::path& file) = 0;
};

struct RunnerOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;  // fresh temporary one when empty
    std::filesystem::path eventsFile;
    engine::SettingsOptions settings;
    ScenarioWindow* window = nullptr;  // not owned; nullptr: headless
    // Records the run (until the game first closes) as a scenario file there.
    std::filesystem::path recordFile;
    // The shipped settings, when the caller has read them; every start of the game uses them.
    std::shared_ptr<const engine::BuildSettings> shipped;
};

class ScenarioRunner {
public:
    ScenarioRunner(RunnerOptions options, std::ostream& out);
    ~ScenarioRunner();

    // 0: every expectation held; 1: a command failed (the run stops there).
    int Run(const Scenario& scenario);

    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr std::chrono::microseconds kRealFrame{16667};

private:
    using Found = TargetFinder::Found;
    Found Resolve(const Target& target) const;
    // Whether the condition holds now; `found` says what was there instead.
    bool Holds(const Condition& condition, std::string& found) const;
    bool Execute(const Command& command);
    // Presses and releases the pointer over the target through the real input path; empty
    // when the press reached the target or an object under it, else what it hit.
    std::optional<std::string> Tap(engine::GameObject& target);
    // Presses on the target, moves the pointer by `by` screen pixels over `seconds` and lets go;
    // empty when the press reached the target or an object under it, else what it hit.
    std::optional<std::string> Drag(engine::GameObject& target, engine::Vector2 by, double seconds);
    // Turns the wheel over the target by `steps`; the same answer.
    std::optional<std::string> Wheel(engine::GameObject& target, float steps);
    // Where a player would put a finger to reach the target; the reason when nowhere.
    std::optional<std::string> PointOn(engine::GameObject& target, engine::Vector2& point) const;
    static std::string Missed(engine::Vector2 point, engine::GameObject* hit);
    // The cell `choose` names ("right", "wrong" or a 1-based number among the visible cells),
    // or nullptr with the reason.
    ChoosPanelCell* PanelCell(const std::string& which, std::string& problem) const;
    void StartHost();
    // Writes the scenario's `pref` and `costume-file` lines into the data dir.
    void LayPlayerData();
    void StopHost();
    // False when the window was closed meanwhile.
    bool Frames(long n);

    RunnerOptions options_;
    std::ostream& out_;
    bool ownsDataDir_ = false;
    bool windowClosed_ = false;
    bool offline_ = false;
    std::chrono::steady_clock::time_point frameStart_{};
    std::unique_ptr<GameHost> host_;
    // The recording of the first game the run starts, with its crash capture.
    std::unique_ptr<SessionRecorder> recorder_;
    std::unique_ptr<CrashCapture> capture_;
    bool recorded_ = false;
    // Player data the scenario lays into the data dir before the game starts.
    std::vector<std::pair<std::string, engine::PrefValue>> startPrefs_;
    std::vector<std::uint8_t> startCostumeFile_;
    bool hasStartCostumeFile_ = false;
    // The last condition that held, named when a later one fails.
    std::string lastMatched_;
    // Scenario runs repeat: the generator is seeded with 1 unless the scenario says otherwise.
    std::vector<std::string> scenarioSettings_{"randomSeed=1"};
    std::vector<std::string> logLines_;
    int logSink_ = 0;
    // Copies each analytics report of the running game into the --events file.
    engine::Subscription eventsCopy_;
};

}  // namespace crossroads
