// How crossroads-tool's subcommands join the command line: each registers itself on the app and
// leaves its runner in `run`, called after parsing when its subcommand was chosen.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <stdexcept>
#include <string>

namespace tool {

// Bad input: main prints the text as one line on standard error and exits 1.
class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Command {
    CLI::App* app = nullptr;
    std::function<int()> run;
};

Command RegisterSaveCommand(CLI::App& app);
Command RegisterLevelsCommand(CLI::App& app);
Command RegisterCostumesCommand(CLI::App& app);
Command RegisterContentCommand(CLI::App& app);

}  // namespace tool
