// The engine's log: every line goes to the registered sinks (the scenario runner listens there);
// debug lines reach the console only in debug builds, warnings and errors always do.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);

    // Debug builds write debug lines to the console; others only when asked (for diagnosis).
    static void SetConsoleDebug(bool on);
    static bool ConsoleDebug();
};

}  // namespace engine
