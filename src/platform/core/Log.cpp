/*
 * Hands each line first to the sinks, in the order they were added, and then to spdlog. The sink
 * list, token counter and console switch are shared by the whole process without a lock, so calls
 * from several threads need ordering outside.
 */
#include "platform/core/Log.h"

#include <spdlog/spdlog.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
    int token;
    Log::Sink sink;
};

// Built on first use, so a sink can be added even while other globals are still being constructed.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

int nextToken = 1;

#ifdef CROSSROADS_DEBUG_LOG
bool consoleDebug = true;
#else
bool consoleDebug = false;
#endif

}  // namespace

void Log::Debug(std::string_view line) { Write(LogLevel::Debug, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
    // A sink may remove itself while we walk; walk a copy.
    if (!Sinks().empty()) {
        auto snapshot = Sinks();
        // A sink removed during the walk still gets this line; one added waits for the next.
        for (auto& entry : snapshot) entry.sink(level, line);
    }
    switch (level) {
        case LogLevel::Debug:
            // spdlog's default level hides debug messages, so these go out as info.
            if (consoleDebug) spdlog::info("{}", line);
            break;
        case LogLevel::Warning: spdlog::warn("{}", line); break;
        case LogLevel::Error: spdlog::error("{}", line); break;
    }
}

int Log::AddSink(Sink sink) {
    int token = nextToken++;
    Sinks().push_back({token, std::move(sink)});
    return token;
}

void Log::RemoveSink(int token) {
    std::erase_if(Sinks(), [token](const SinkEntry& e) { return e.token == token; });
}

void Log::SetConsoleDebug(bool on) { consoleDebug = on; }
bool Log::ConsoleDebug() { return consoleDebug; }

}  // namespace engine
