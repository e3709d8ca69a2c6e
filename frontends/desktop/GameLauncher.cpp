/*
 * Chooses which of two programs suits the command line, then replaces the running process with it,
 * found in the same folder. The choice reads the arguments alone, so it needs no display or engine
 * start.
 */
#include "GameLauncher.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace crossroads::launcher {

GameProgram PickProgram(std::span<const std::string_view> args) {
    bool headless = false, window = false, scenario = false, versionOrHelp = false;
    for (std::string_view arg : args) {
        // Everything after "--" is a value, never a flag.
        if (arg == "--") break;
        if (arg == "--headless") headless = true;
        else if (arg == "--window") window = true;
        else if (arg == "--scenario" || arg.starts_with("--scenario=")) scenario = true;
        else if (arg == "--version" || arg == "--help" || arg == "-h") versionOrHelp = true;
    }
    // Both flags together are refused the same way by either program; the headless one is faster.
    if (headless || versionOrHelp) return GameProgram::Headless;
    // A scenario runs without a window unless --window asks for one; with no flags at all the
    // choice falls through to the window.
    if (scenario && !window) return GameProgram::Headless;
    return GameProgram::Window;
}

int ExecBeside(const char* program, char** argv) {
    char self[4096];
    ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::fprintf(stderr, "crossroads: cannot find its own program file: %s\n", std::strerror(errno));
        return 127;
    }
    // readlink writes no terminating zero, so the returned length must bound the string.
    std::string path(self, static_cast<std::size_t>(length));
    auto slash = path.rfind('/');
    // Keeping the slash turns "/opt/game/crossroads" into "/opt/game/", ready for the program
    // name.
    path.resize(slash == std::string::npos ? 0 : slash + 1);
    path += program;
    ::execv(path.c_str(), argv);
    std::fprintf(stderr, "crossroads: cannot start %s: %s\n", path.c_str(), std::strerror(errno));
    return 127;
}

}  // namespace crossroads::launcher
