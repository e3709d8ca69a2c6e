// Keeps what a session recorder has so far ready to be written beside the player data when the
// session goes wrong: at the first error caught at a component's boundary (the recording then
// ends with the frame that raised it and a check that the error is logged there), and when the
// game dies on a signal (the recording as it stands, written from the handler with plain system
// calls). Either way the log or the standard error names the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace crossroads {

class SessionRecorder;

class CrashCapture {
public:
    CrashCapture(const SessionRecorder& recorder, std::filesystem::path dataDir);
    ~CrashCapture();
    CrashCapture(const CrashCapture&) = delete;
    CrashCapture& operator=(const CrashCapture&) = delete;

    // The capture written for a caught error, if one was.
    const std::optional<std::filesystem::path>& written() const { return written_; }

    // A capture's name in the data dir: "crash-<UTC time><suffix>.scn" (a signal's capture has
    // the suffix "-signal", so that it never replaces an error's of the same second).
    static std::filesystem::path FileFor(const std::filesystem::path& dataDir, const std::string& suffix);

private:
    void Caught(const std::string& line);
    static void OnSignal(int signal);

    const SessionRecorder& recorder_;
    std::filesystem::path dataDir_;
    std::optional<std::filesystem::path> written_;
    engine::Subscription caught_;
};

}  // namespace crossroads
