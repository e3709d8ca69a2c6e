/*
 * Builds the scenario text in memory: the constructor writes the starting point, the event
 * subscriptions and BeforeFrame add to it, and Finish or CaptureUpTo return a copy with an ending,
 * leaving the recording itself as it was. Time is the difference between two counters, frames_ and
 * eventFrame_: the frames still owed, written out just before the next command. Append checks the
 * size limits and sets full_ when they are reached, after which events are dropped. BeforeFrame
 * has to run before each engine step, or the commands land on the wrong frames.
 */
#include "SessionRecorder.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "GameHost.h"
#include "GameState.h"
#include "framework/Security/AES.h"
#include "framework/Utils/Random.h"
#include "meta/costumes/CostumeFile.h"
#include "platform/render/Screen.h"

namespace crossroads {
namespace {

// Room kept for the closing checks, so that a recording that reached its bound still ends well.
constexpr std::size_t kTailBytes = 8 * 1024;
// Finish writes up to 14 expect lines (four values and ten slots), which leaves 18 commands for
// the frames before them, up to 216000 in each.
constexpr std::size_t kTailCommands = 32;
// Base64 characters a `costume-file` line carries: a multiple of four, so each line decodes alone.
constexpr std::size_t kBase64PerLine = 3000;
// A costume file larger than this is no player's: it is noted, not copied.
constexpr std::uintmax_t kMaxCostumeFileBytes = 256 * 1024;

// Gives a pixel coordinate as a fraction of the screen: 480 of 1920 becomes 0.25000. A point
// outside is held at the edge, and a size of zero gives 0.00000 instead of a division by zero.
std::string Share(float value, int size) {
    double share = size > 0 ? static_cast<double>(value) / size : 0.0;
    share = std::clamp(share, 0.0, 1.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", share);
    return text;
}

// Refuses control characters, tabs and line breaks included. The bytes are read as unsigned so
// that UTF-8 text, whose bytes are 0x80 and up, passes; as signed values they would be below 0x20.
bool Printable(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

SessionRecorder::SessionRecorder(GameHost& host) : host_(host) {
    text_.reserve(kMaxBytes);
    // Has to come before the subscriptions: it ends with the start command, and events belong
    // after that.
    Header();
    auto& input = host_.input().state();
    input_ = input.fed.Subscribe([this](const engine::FedInput& fed) { OnInput(fed); });
    scripted_ = host_.sdk().ads().scripted.Subscribe(
        [this](sdk::AdKind kind, sdk::AdOutcome outcome) { Event("ad next " + sdk::AdScriptText(kind, outcome)); });
    closed_ = host_.sdk().ads().closePressed.Subscribe([this] { Event("ad close"); });
    back_ = engine::BackButton::pressed().Subscribe([this](engine::BackPress&) { Event("back"); });
    // Recorded as a change from the online state every replay starts in.
    CheckNetwork();
}

// An empty word must be quoted too, or it would vanish from the line. For example, a "b" becomes
// "a \"b\"", and a # is quoted although it is not escaped.
std::string SessionRecorder::Word(const std::string& text) {
    bool plain = !text.empty();
    for (char c : text)
        if (c == ' ' || c == '\t' || c == '"' || c == '\\' || c == '#') plain = false;
    if (plain) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

void SessionRecorder::Header() {
    Append("# A played session, recorded at a fixed 1/60 s a frame. Replay it with");
    Append("#   crossroads --scenario FILE   (headless)   or   crossroads --window --scenario FILE");
    Append("# with the same --content-dir as the recorded run (" + host_.options().contentDir.string() + ").");
    // Build settings that differ from the shipped ones; a secret is never written down.
    const auto& now = host_.settings();
    const auto& shipped = host_.shippedSettings();
    for (const auto& name : now.Names()) {
        // Left out here because the seed in use is written after the loop, whether or not it
        // differs from the shipped one.
        if (name == "randomSeed") continue;
        const auto* before = shipped.Find(name);
        const auto* setting = now.Find(name);
        // Compared by value: a secret displays as its mask either way.
        if (before && before->value == setting->value) continue;
        std::string value = now.Display(name);
        if (setting->secret) {
            Append("# the secret setting " + name + " differs from the shipped one and is not recorded");
            continue;
        }
        if (!Printable(value)) {
            Append("# the setting " + name + " holds a line break and is not recorded");
            continue;
        }
        Append("set " + name + " " + Word(value));
    }
    // The setting is a signed 32-bit number; the generator takes it back as the same 32 bits.
    Append("set randomSeed " + std::to_string(static_cast<std::int32_t>(Framework::Utils::Random::CurrentSeed())));

    // The player data as the store holds it: protected values stay in their stored (enciphered) form.
    auto entries = host_.prefs().Entries();
    for (const auto& entry : entries) {
        std::string line = "pref " + Word(entry.key) + " ";
        if (const auto* i = std::get_if<std::int32_t>(&entry.value)) {
            line += "int " + std::to_string(*i);
        } else if (const auto* f = std::get_if<float>(&entry.value)) {
            char text[32];
            // Nine significant digits are enough for a float to read back as exactly the same
            // value.
            std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*f));
            line += std::string("float ") + text;
        } else {
            const auto& s = std::get<std::string>(entry.value);
            if (Printable(s)) {
                line += "str " + Word(s);
            } else {
                std::vector<std::uint8_t> bytes(s.begin(), s.end());
                line += "str-base64 " + Framework::Security::AES::ToBase64(bytes);
            }
        }
        // Measured on the finished line, since quoting and Base64 both make a value longer than it
        // is in the store.
        if (line.size() > kMaxLineLength) {
            Append("# the preference " + Word(entry.key) + " is too long for one line and is not recorded");
            continue;
        }
        Append(line);
    }
    std::filesystem::path costumes = host_.options().dataDir / std::string(CostumeFile::FileName);
    std::error_code ec;
    bool hasCostumes = std::filesystem::is_regular_file(costumes, ec);
    if (hasCostumes) {
        auto size = std::filesystem::file_size(costumes, ec);
        std::ifstream in(costumes, std::ios::binary);
        if (ec || size > kMaxCostumeFileBytes || !in) {
            Append("# the costume file could not be copied");
        } else {
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            std::string encoded = Framework::Security::AES::ToBase64(bytes);
            // A file at the size limit, 262144 bytes, encodes to 349528 characters and so takes
            // 117 lines.
            for (std::size_t at = 0; at < encoded.size(); at += kBase64PerLine)
                Append("costume-file " + encoded.substr(at, kBase64PerLine));
        }
    }
    if (entries.empty() && !hasCostumes) Append("# the player data was fresh");
    Append("start");
}

bool SessionRecorder::Append(const std::string& line) {
    if (full_) return false;
    // The limits work out at 1040384 bytes, counting the line break, and 9968 commands. The
    // closing note is added past this limit, inside the tail room, so text_ still fits the storage
    // reserved for it.
    if (text_.size() + line.size() + 1 > kMaxBytes - kTailBytes || commands_ + 1 > kMaxCommands - kTailCommands) {
        full_ = true;
        text_ += "# the recording stops here: the session outgrew what a scenario file holds\n";
        return false;
    }
    text_ += line;
    text_ += '\n';
    if (!line.starts_with("#")) ++commands_;
    return true;
}

// Splits a count into commands the reader accepts: 500000 frames become 216000, 216000 and 68000.
// A count of zero or less gives an empty string.
std::string SessionRecorder::FramesLines(long count) {
    std::string lines;
    while (count > 0) {
        long n = std::min(count, kMaxFramesCommand);
        lines += "frames " + std::to_string(n) + "\n";
        count -= n;
    }
    return lines;
}

void SessionRecorder::Event(const std::string& line) {
    // A network change made since the last frame comes first: it may be what the input meets.
    CheckNetwork();
    Emit(line);
}

// Calls Emit and not Event, because Event calls this method first and the two would call each
// other.
void SessionRecorder::CheckNetwork() {
    bool offline = host_.http().offline();
    if (offline == offline_) return;
    offline_ = offline;
    Emit(offline ? "network offline" : "network online");
}

void SessionRecorder::Emit(const std::string& line) {
    if (full_) return;
    // The frames played since the last command, then the command: the replay feeds it at the
    // same place between two frames.
    for (long left = frames_ - eventFrame_; left > 0;) {
        long n = std::min(left, kMaxFramesCommand);
        if (!Append("frames " + std::to_string(n))) return;
        left -= n;
    }
    // With eventFrame_ at 90 and frames_ at 120, "frames 30" has just been written. Moving the
    // mark up means a second event in the same frame adds only its own command.
    eventFrame_ = frames_;
    Append(line);
}

void SessionRecorder::OnInput(const engine::FedInput& fed) {
    // The size is read for each event, so shares stay right after the window is resized.
    int w = engine::Screen::width(), h = engine::Screen::height();
    auto at = [&] { return Share(fed.position.x, w) + " " + Share(fed.position.y, h); };
    switch (fed.kind) {
        case engine::FedInput::Kind::Press: Event("press " + at()); break;
        case engine::FedInput::Kind::Move: Event("move " + at()); break;
        case engine::FedInput::Kind::Release: Event("release " + at()); break;
        case engine::FedInput::Kind::Scroll: {
            char text[32];
            std::snprintf(text, sizeof text, "%.4g", static_cast<double>(fed.scroll));
            Event(std::string("scroll ") + text);
            break;
        }
        case engine::FedInput::Kind::Touches:
            // Uses Append directly, so the note does not flush the owed frames, and the flag keeps
            // it to one note a session.
            if (!touchesNoted_) Append("# fingers on a touch screen are not recorded; the mouse is");
            touchesNoted_ = true;
            break;
    }
}

void SessionRecorder::BeforeFrame() {
    // Checked before the count goes up, so a change made between frames is written ahead of the
    // frame about to run.
    CheckNetwork();
    ++frames_;
}

std::string SessionRecorder::Finish() {
    std::string file = text_;
    // A full recording ends earlier than the game did, so checks of the present state would not
    // match what its replay reaches.
    if (full_) return file;
    file += FramesLines(frames_ - eventFrame_);
    file += "# the state reached when the game closed\n";
    std::string problem;
    // A value that cannot be read just leaves out its check; the reason in `problem` is not used
    // here.
    if (auto level = gamestate::Level(host_, problem)) file += "expect level " + std::to_string(*level) + "\n";
    if (auto shown = gamestate::ShownLevel(host_, problem)) file += "expect shown-level " + std::to_string(*shown) + "\n";
    if (auto coins = gamestate::Coins(host_, problem)) file += "expect coins " + std::to_string(*coins) + "\n";
    if (auto completed = host_.prefs().Find("maxCompletedLevel"); completed && std::holds_alternative<std::int32_t>(*completed))
        file += "expect pref-int maxCompletedLevel " + std::to_string(std::get<std::int32_t>(*completed)) + "\n";
    for (int slot = 0; slot <= 9; ++slot) {
        auto id = static_cast<CostumizationSlotTypeEnum>(slot);
        if (auto worn = gamestate::Worn(host_, id, problem))
            file += "expect worn " + costumes::SlotName(id) + " " + Word(worn->id) + "\n";
    }
    return file;
}

std::string SessionRecorder::CaptureUpTo(const std::string& logged) const {
    std::string file = text_;
    // The frame under way is the one that raised it; the frames before it replay first.
    long before = frames_ - 1 - eventFrame_;
    if (before > 0) file += FramesLines(before);
    if (frames_ > 0) {
        file += "expect no-log " + Word(logged) + "\n";
        file += "frames 1\n";
    }
    // With frames_ at 0 no frame has begun, so this is the only check added.
    file += "expect log " + Word(logged) + "\n";
    return file;
}

bool SessionRecorder::Write(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes out the buffered text so that a failed write, such as on a full disk, shows in
        // the stream's state tested next.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    // The stream was closed at the end of the block above, before the rename. The temporary file
    // sits beside the target, so the rename stays within one folder.
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace crossroads
