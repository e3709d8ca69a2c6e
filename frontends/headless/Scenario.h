// Scenario files: one command a line, parsed and checked before anything runs.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/scene/ComponentRegistry.h"

namespace crossroads {

// `Type.field`, `Type.field[N]` or `/Root/Child`.
struct Target {
    bool isPath = false;
    std::string type, field, path;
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

// Splits a line into words; a word with blanks is written in double quotes; `#` starts a comment.
std::optional<std::vector<std::string>> SplitWords(const std::string& line, std::string& error);
std::optional<Target> ParseTarget(const std::string& word, const engine::ComponentRegistry& registry, std::string& error);

// Parses the whole text; the registry checks `Type.field` targets.
std::variant<Scenario, ScenarioError> ParseScenario(const std::string& text, const engine::ComponentRegistry& registry);

}  // namespace crossroads
