// The game's one command: starts the headless or the windowed program with the same arguments.
#include <string_view>
#include <vector>

#include "GameLauncher.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    using crossroads::launcher::GameProgram;
    auto program = crossroads::launcher::PickProgram(args) == GameProgram::Headless
                       ? crossroads::launcher::kHeadlessProgram
                       : crossroads::launcher::kWindowProgram;
    return crossroads::launcher::ExecBeside(program, argv);
}
