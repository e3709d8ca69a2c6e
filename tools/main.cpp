// crossroads-tool: developer and support tools for player data and content.
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <exception>
#include <iostream>
#include <vector>

#include "ToolCommand.h"

// Registers the four command groups, parses the command line and runs the group that was chosen.
// Registration has to come before parsing, since it adds the subcommands the parser knows. The
// exit status is 0 for help, 1 for a parse error or an exception, and otherwise what the command
// returns.
int main(int argc, char** argv) {
    // Our output is the data asked for; the engine's log lines go to standard error.
    spdlog::set_default_logger(spdlog::stderr_color_mt("crossroads-tool"));
    spdlog::set_pattern("%v");

    CLI::App app{"Crossroads developer and support tools"};
    app.require_subcommand(1);
    std::vector<tool::Command> commands;
    commands.push_back(tool::RegisterSaveCommand(app));
    commands.push_back(tool::RegisterLevelsCommand(app));
    commands.push_back(tool::RegisterCostumesCommand(app));
    commands.push_back(tool::RegisterContentCommand(app));

    // Help requests leave the parser as exceptions derived from ParseError, so they are caught
    // before it; otherwise they would end as errors with status 1.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "crossroads-tool: " << e.what() << "\n";
        return 1;
    }

    try {
        for (auto& command : commands)
            if (command.app->parsed()) return command.run();
    } catch (const std::exception& e) {
        std::cerr << "crossroads-tool: " << e.what() << "\n";
        return 1;
    }
    return 1;
}
