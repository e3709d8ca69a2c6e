// Scenario files: one command a line, parsed and checked before anything runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/settings/BuildSettings.h"

namespace crossroads {

// `Type.field`, `Type.field[N]`, `/Root/Child`, or for a component made at run time `Type[KEY]`,
// `Type[KEY].field` and `Type[KEY].field[N]` (the component whose ScenarioKey() is KEY).
struct Target {
    bool isPath = false;
    bool keyed = false;
    std::string type, field, path, key;  // field is empty for `Type[KEY]` alone
    int index = 0;
    std::string text;  // as written
};

struct Condition {
    std::string kind;  // "active", "log", "pref-int", ...
    Target target;
    std::string key;   // preference key
    std::string text;  // expected text
    double number = 0;
};

struct Command {
    int line = 0;
    std::string source;  // the line as written, for echo and failures
    std::string name;
    std::vector<std::string> words;  // everything after the name
    Target target;
    Condition condition;
    double seconds = 0;
    double dx = 0, dy = 0;  // drag: screen pixels; wheel: steps (dy)
    long count = 0;
    double timeout = 120;
};

struct ScenarioError {
    int line;
    std::string reason;
};

struct Scenario {
    std::vector<Command> commands;
};

// What a scenario file may hold; beyond it the file is refused before anything runs.
struct ScenarioLimits {
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr std::size_t kMaxLineLength = 4096;
    static constexpr std::size_t kMaxCommands = 10000;
    // `wait` and every time-out: an hour of game time at most.
    static constexpr double kMaxSeconds = 3600;
    // `frames`: the same hour at the runner's 60 frames a second.
    static constexpr long kMaxFrames = 216000;
    // `Type.field[N]` and `choose N`.
    static constexpr long kMaxIndex = 9999;
    // `drag`: screen pixels either way; `wheel`: steps either way.
    static constexpr double kMaxDragPixels = 100000;
    static constexpr double kMaxWheelSteps = 1000;
    // `drag` without SECONDS: a brisk swipe.
    static constexpr double kDefaultDragSeconds = 0.2;
};

// Splits a line into words; a word with blanks is written in double quotes; `#` starts a comment.
std::optional<std::vector<std::string>> SplitWords(const std::string& line, std::string& error);
// The bytes of standard Base64 text (as `costume-file` and `pref KEY str-base64` carry them).
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);
std::optional<Target> ParseTarget(const std::string& word, const engine::ComponentRegistry& registry, std::string& error);

// Parses the whole text; the registry checks `Type.field` targets and, when given, `settings`
// (those the run starts from) the values of `set`. A UTF-8 byte-order mark at the start is
// skipped. An error on the file as a whole has line 0.
std::variant<Scenario, ScenarioError> ParseScenario(const std::string& text, const engine::ComponentRegistry& registry,
                                                    const engine::BuildSettings* settings = nullptr);

// The text of a scenario file, read no further than ScenarioLimits::kMaxBytes; nullopt with the
// reason when it cannot be read or is larger.
std::optional<std::string> ReadScenarioFile(const std::filesystem::path& file, std::string& error);

}  // namespace crossroads
