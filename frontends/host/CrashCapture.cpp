#include "CrashCapture.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>

#include "SessionRecorder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace crossroads {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// A logged line longer than this is checked by its start (`log` matches a part of a line).
constexpr std::size_t kLoggedChars = 300;

// What the signal handler reads: set up before the handlers go in, never changed while they are.
const SessionRecorder* signalRecorder = nullptr;
char signalPath[4096];
struct sigaction previousActions[std::size(kSignals)];

void WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n <= 0) return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void WriteText(int fd, const char* text) { WriteAll(fd, text, std::strlen(text)); }

void WriteNumber(int fd, long value) {
    char digits[24];
    int at = sizeof digits;
    bool negative = value < 0;
    unsigned long v = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        digits[--at] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && at > 1);
    if (negative) digits[--at] = '-';
    WriteAll(fd, digits + at, sizeof digits - static_cast<std::size_t>(at));
}

}  // namespace

std::filesystem::path CrashCapture::FileFor(const std::filesystem::path& dataDir, const std::string& suffix) {
    auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return dataDir / ("crash-" + std::string(stamp) + suffix + ".scn");
}

CrashCapture::CrashCapture(const SessionRecorder& recorder, std::filesystem::path dataDir)
    : recorder_(recorder), dataDir_(std::move(dataDir)) {
    caught_ = engine::World::exceptionCaught().Subscribe([this](const std::string& line) { Caught(line); });
    // The name is fixed now: a handler must not format times or allocate.
    std::string path = FileFor(dataDir_, "-signal").string();
    if (path.size() < sizeof signalPath && !signalRecorder) {
        std::memcpy(signalPath, path.c_str(), path.size() + 1);
        signalRecorder = &recorder_;
        struct sigaction action{};
        action.sa_handler = &CrashCapture::OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previousActions[i]);
    }
}

CrashCapture::~CrashCapture() {
    if (signalRecorder == &recorder_) {
        for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previousActions[i], nullptr);
        signalRecorder = nullptr;
    }
}

void CrashCapture::Caught(const std::string& line) {
    // The first error is the one to reproduce; what follows it may be its echo.
    if (written_) return;
    auto file = FileFor(dataDir_, "");
    std::string error;
    if (!SessionRecorder::Write(file, recorder_.CaptureUpTo(line.substr(0, kLoggedChars)), error)) {
        engine::Log::Error("crash capture: " + error);
        return;
    }
    written_ = file;
    engine::Log::Error("crash capture: the session up to this error is in " + file.string() +
                       " (replay it with crossroads --scenario " + file.string() + ")");
}

void CrashCapture::OnSignal(int signal) {
    // Only system calls that are safe in a handler: the recording's storage never moves.
    if (const SessionRecorder* recorder = signalRecorder) {
        int fd = ::open(signalPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            const std::string& text = recorder->text();
            WriteAll(fd, text.data(), text.size());
            WriteText(fd, "# the game died here on signal ");
            WriteNumber(fd, signal);
            WriteText(fd, " in frame ");
            WriteNumber(fd, recorder->frames());
            WriteText(fd, "\n");
            ::close(fd);
            WriteText(2, "crossroads: the session up to the crash is in ");
            WriteText(2, signalPath);
            WriteText(2, "\n");
        }
    }
    // SA_RESETHAND put the default action back: raising again ends the game as it would have.
    ::raise(signal);
}

}  // namespace crossroads
