#pragma once
// `crossroads` is one command line over two programs: the headless game, which maps only the
// engine's libraries, and the windowed game, which adds SDL with its image, font and sound
// libraries. A headless start is mostly the dynamic loader, so it must not pay for the window's.
#include <span>
#include <string_view>

namespace crossroads::launcher {

enum class GameProgram { Headless, Window };

inline constexpr const char* kHeadlessProgram = "crossroads-headless";
inline constexpr const char* kWindowProgram = "crossroads-window";

// Which program serves these arguments (without the program name). A guess that is wrong costs
// one more exec, never a behaviour: the headless program hands a window it cannot open on to the
// windowed one.
GameProgram PickProgram(std::span<const std::string_view> args);

// Replaces this process (its pid stays, so callers that signal it keep working) with `program`
// from the folder of the running executable, passing argv on. Returns only on failure, with the
// reason written to stderr; the result is then the exit status to use.
int ExecBeside(const char* program, char** argv);

}  // namespace crossroads::launcher
