// Turns a played session into a scenario file: the run's differing build settings, its random
// seed and a copy of the player data at the start, then every pointer change, back press, ad
// answer and network change at the frame it came, and at the end checks of the state reached.
// The run must step at the fixed 1/60 s the scenario runner plays at, or the replay drifts.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/core/Event.h"
#include "platform/input/InputState.h"
#include "platform/input/BackButton.h"

namespace crossroads {

class GameHost;

class SessionRecorder {
public:
    // What the scenario reader accepts; a session that outgrows it stops being recorded (with a
    // note in the file) rather than writing a file no runner can read.
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr std::size_t kMaxCommands = 10000;
    static constexpr std::size_t kMaxLineLength = 4096;
    static constexpr long kMaxFramesCommand = 216000;

    // Reads the starting point from the host, which has opened its player data and not started.
    explicit SessionRecorder(GameHost& host);
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // A comment line in the recording.
    void Note(const std::string& comment) { Append(comment); }
    // Before each frame the host steps.
    void BeforeFrame();

    // The recording so far, without closing checks (what a crash capture writes). Its storage is
    // reserved up front and never moves, so a signal handler may write it out.
    const std::string& text() const { return text_; }
    // Frames begun so far, and the frames of the recording up to its last command.
    long frames() const { return frames_; }
    long recordedFrames() const { return eventFrame_; }
    bool full() const { return full_; }

    // The whole file: the recording and the checks of the state the game is in now.
    std::string Finish();
    // The recording, then frames up to just before the frame under way and a check that `logged`
    // comes in it: what replays a session to an error raised in that frame.
    std::string CaptureUpTo(const std::string& logged) const;

    // Writes through a temporary file, so a reader never meets half a recording.
    static bool Write(const std::filesystem::path& file, const std::string& text, std::string& error);

    // The word as the scenario reader takes it back: quoted, with \" and \\, when it needs it.
    static std::string Word(const std::string& text);

private:
    void Header();
    // A command at the current frame: the frames played since the last command first.
    void Event(const std::string& line);
    void Emit(const std::string& line);
    void CheckNetwork();
    // False (and the recording closed with a note) when the line would not fit.
    bool Append(const std::string& line);
    static std::string FramesLines(long count);
    void OnInput(const engine::FedInput& input);

    GameHost& host_;
    std::string text_;
    std::size_t commands_ = 0;
    long frames_ = 0;
    long eventFrame_ = 0;
    bool full_ = false;
    bool offline_ = false;
    bool touchesNoted_ = false;
    engine::Subscription input_, scripted_, closed_, back_;
};

}  // namespace crossroads
