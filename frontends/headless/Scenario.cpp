/*
 * Reads a scenario file and turns its text into a list of checked commands, so that a mistake is
 * reported with its line before anything is played. ReadScenarioFile fetches the text within a
 * size limit. ParseScenario walks it line by line: SplitWords cuts the words, a branch for the
 * command checks their count and values, and ParseTarget and ParseCondition check what refers to
 * game objects and state. Helpers that take an error string leave the reason there, and the first
 * failure ends the parse.
 */
#include "Scenario.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <variant>

#include "framework/Common/Exceptions.h"
#include "framework/Security/AES.h"
#include "meta/costumes/CostumizationSlotTypeEnum.h"

namespace crossroads {
namespace {

using Limits = ScenarioLimits;

constexpr long kIntMin = -2147483648L;
constexpr long kIntMax = 2147483647L;

// For messages: a stream prints a double without padding zeros, so a bound of 3600 reads 3600,
// where std::to_string would give 3600.000000.
std::string Shown(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// A number as written, finite; from_chars also reads "nan" and "inf", which no command means.
bool ParseFinite(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    // ptr == end refuses trailing characters: for 12x the conversion stops at x. By then `out`
    // already holds 12, so it means something only when the result is true.
    return ec == std::errc() && ptr == end && !word.empty() && std::isfinite(out);
}

// Seconds of a wait or a time-out: finite, not negative, at most an hour.
bool ParseSeconds(const std::string& word, double& out, std::string& why, const std::string& what) {
    if (ParseFinite(word, out) && out >= 0 && out <= Limits::kMaxSeconds) return true;
    why = what + ": seconds from 0 to " + Shown(Limits::kMaxSeconds) + ", not " + word;
    return false;
}

// from_chars takes a minus sign but no plus sign and no leading blank, and reports a number too
// big for a long as an error. 12.5 is refused because reading stops at the point.
bool ParseWhole(const std::string& word, long min, long max, long& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && !word.empty() && out >= min && out <= max;
}

bool ParseWhole(const std::string& word, long min, long max, long& out, std::string& why, const std::string& what) {
    if (ParseWhole(word, min, max, out)) return true;
    why = what + ": a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not " + word;
    return false;
}

const std::set<std::string> kTargetConditions = {"active", "inactive", "text", "sprite"};

// A slot by its enumeration name or by the number a costume file would hold (which may name no
// slot of this build: such records are kept, so a scenario may ask for them).
bool ParseSlot(const std::string& word, long& out, std::string& why) {
    constexpr engine::EnumRange range = EnumRangeOf(CostumizationSlotTypeEnum{});
    // Names are tried first, by exact match, up to and including range.last; a word that matches
    // none has to be a number, which is not checked against the enumeration.
    for (auto i = range.first; i <= range.last; ++i)
        if (costumes::SlotName(static_cast<CostumizationSlotTypeEnum>(i)) == word) {
            out = static_cast<long>(i);
            return true;
        }
    if (ParseWhole(word, kIntMin, kIntMax, out)) return true;
    why = "worn SLOT ID: a slot name (HAIR, HAT, ...) or a 32-bit number, not " + word;
    return false;
}

}  // namespace

// Turns the decoder's exception into nullopt. The parser below calls this only to test a word and
// discards the bytes.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    try {
        return Framework::Security::AES::FromBase64(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Splits one line into words, with quotes for words that hold blanks or a #. For example tap "a b"
// c # note gives tap, a b and c. nullopt comes only from a quote left open; a blank line or a pure
// comment gives an empty list.
std::optional<std::vector<std::string>> SplitWords(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // \r counts as a blank, so files with CRLF line ends split the same way.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // A # starts a comment only where a word would begin; a#b stays one word.
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return std::nullopt;
            }
            // Pushed even when empty, so "" is an argument of its own. The closing quote ends the
            // word: "a"b gives two words.
            words.push_back(word);
        } else {
            std::string word;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
            words.push_back(word);
        }
    }
    return words;
}

// Reads /Root/Child, Type.field, Type.field[N], Type[KEY] or Type[KEY].field. The form is checked
// first, then the type and field against the registry. A path is checked for form alone, since
// only the registry is at hand here.
std::optional<Target> ParseTarget(const std::string& word, const engine::ComponentRegistry& registry, std::string& error) {
    Target t;
    t.text = word;
    if (!word.empty() && word[0] == '/') {
        // An empty step is refused wherever it stands: / alone, /A//B and /A/ all fail.
        if (word.size() < 2 || word.find("//") != std::string::npos || word.back() == '/') {
            error = "bad object path " + word;
            return std::nullopt;
        }
        t.isPath = true;
        t.path = word.substr(1);
        return t;
    }
    // The order of the first dot and the first bracket tells a key from an index: in A[k.1].f the
    // bracket comes first and k.1 is a key, in A.f[2] the dot comes first and 2 is an index. With
    // no dot, npos is larger than any position, so A[k] counts as keyed.
    auto dot = word.find('.');
    auto open = word.find('[');
    // The field part after the type (and key): empty only for `Type[KEY]`.
    std::string field;
    if (open != std::string::npos && open < dot) {
        // A key may hold dots (an element id is the designer's): it ends at the first `]`.
        auto close = word.find(']', open);
        if (open == 0 || close == std::string::npos || close == open + 1) {
            error = "bad key in " + word + " (Type[KEY] with a KEY of at least one character)";
            return std::nullopt;
        }
        t.keyed = true;
        t.type = word.substr(0, open);
        t.key = word.substr(open + 1, close - open - 1);
        std::string rest = word.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != '.' || rest.size() == 1) {
                error = "after Type[KEY] comes nothing or .field, not " + rest;
                return std::nullopt;
            }
            field = rest.substr(1);
        }
    } else {
        if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) {
            error = "a target is Type.field, Type[KEY] or /Root/Child, not " + word;
            return std::nullopt;
        }
        t.type = word.substr(0, dot);
        field = word.substr(dot + 1);
    }
    bool indexed = false;
    if (auto bracket = field.find('['); bracket != std::string::npos) {
        long index = 0;
        // The last character is tested first, so the length cannot wrap below zero for a field
        // such as x[. For items[2] the bracket is at 5 and the size is 8, so 8 - 5 - 2 = 1
        // character, 2, is read.
        if (field.back() != ']' || !ParseWhole(field.substr(bracket + 1, field.size() - bracket - 2), 0, Limits::kMaxIndex, index)) {
            error = "bad list index in " + word + " (a whole number from 0 to " + std::to_string(Limits::kMaxIndex) + ")";
            return std::nullopt;
        }
        t.index = static_cast<int>(index);
        field = field.substr(0, bracket);
        indexed = true;
        if (field.empty()) {
            error = "a list index follows a field name, in " + word;
            return std::nullopt;
        }
    }
    t.field = field;
    const engine::ComponentType* type = registry.Find(t.type);
    if (!type) {
        error = "unknown component type " + t.type;
        return std::nullopt;
    }
    // Only Type[KEY] can arrive here without a field; the other forms were refused above when it
    // was empty.
    if (t.field.empty()) return t;
    const engine::FieldInfo* info = type->FindField(t.field);
    if (!info) {
        error = t.type + " has no field " + t.field;
        return std::nullopt;
    }
    if (!info->target) {
        error = t.type + "." + t.field + " does not refer to an object";
        return std::nullopt;
    }
    // The reverse is allowed: a list field without an index passes, and t.index stays as it was
    // made.
    if (indexed && !info->list) {
        error = t.type + "." + t.field + " is not a list: it takes no [index]";
        return std::nullopt;
    }
    return t;
}

namespace {

std::optional<Condition> ParseCondition(const std::vector<std::string>& w, std::size_t from, std::size_t& used,
                                        const engine::ComponentRegistry& registry, std::string& error) {
    if (from >= w.size()) {
        error = "missing condition";
        return std::nullopt;
    }
    Condition c;
    c.kind = w[from];
    auto need = [&](std::size_t n) {
        if (from + n >= w.size()) {
            error = c.kind + " needs " + std::to_string(n) + " argument" + (n > 1 ? "s" : "");
            return false;
        }
        return true;
    };
    if (kTargetConditions.contains(c.kind)) {
        std::size_t n = c.kind == "text" || c.kind == "sprite" ? 2 : 1;
        if (!need(n)) return std::nullopt;
        auto t = ParseTarget(w[from + 1], registry, error);
        if (!t) return std::nullopt;
        c.target = *t;
        if (n == 2) c.text = w[from + 2];
        used = n + 1;
        return c;
    }
    if (c.kind == "pref-int" || c.kind == "pref-float" || c.kind == "pref-str") {
        if (!need(2)) return std::nullopt;
        c.key = w[from + 1];
        c.text = w[from + 2];
        // A stored number may be negative: only a whole number (pref-int) and finiteness are asked.
        if (c.kind == "pref-int") {
            long v = 0;
            if (!ParseWhole(c.text, kIntMin, kIntMax, v, error, c.kind + " KEY N")) return std::nullopt;
            c.number = static_cast<double>(v);
        } else if (c.kind == "pref-float" && !ParseFinite(c.text, c.number)) {
            error = c.kind + " KEY X: a finite number, not " + c.text;
            return std::nullopt;
        }
        used = 3;
        return c;
    }
    if (c.kind == "worn") {
        if (!need(2)) return std::nullopt;
        long slot = 0;
        if (!ParseSlot(w[from + 1], slot, error)) return std::nullopt;
        c.number = static_cast<double>(slot);
        c.key = w[from + 1];
        c.text = w[from + 2];
        used = 3;
        return c;
    }
    if (c.kind == "no-pref") {
        if (!need(1)) return std::nullopt;
        c.key = w[from + 1];
        used = 2;
        return c;
    }
    if (c.kind == "coins" || c.kind == "level" || c.kind == "shown-level") {
        if (!need(1)) return std::nullopt;
        long v = 0;
        // Coins may be 0, while levels are counted from 1, so level 0 is refused here.
        if (!ParseWhole(w[from + 1], c.kind == "coins" ? 0 : 1, kIntMax, v, error, c.kind + " N")) return std::nullopt;
        c.number = static_cast<double>(v);
        used = 2;
        return c;
    }
    if (c.kind == "event" || c.kind == "no-event" || c.kind == "log" || c.kind == "no-log") {
        if (!need(1)) return std::nullopt;
        c.text = w[from + 1];
        used = 2;
        return c;
    }
    error = "unknown condition " + c.kind;
    return std::nullopt;
}

const std::set<std::string> kAdKinds = {"rewarded", "interstitial"};
const std::set<std::string> kAdOutcomes = {"finish", "close-early", "not-ready", "display-fail", "shown"};

}  // namespace

std::variant<Scenario, ScenarioError> ParseScenario(const std::string& text, const engine::ComponentRegistry& registry,
                                                    const engine::BuildSettings* settings) {
    Scenario scenario;
    // The `set` lines applied in order, as the run will apply them.
    std::optional<engine::BuildSettings> overridden;
    if (settings) overridden = *settings;
    if (text.size() > Limits::kMaxBytes)
        return ScenarioError{0, "larger than " + std::to_string(Limits::kMaxBytes) + " bytes"};
    std::string_view rest(text);
    // Some editors put a UTF-8 byte order mark first; left in place, it would become part of the
    // first word.
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    int number = 0;
    bool started = false;
    while (!rest.empty()) {
        auto newline = rest.find('\n');
        std::string line(rest.substr(0, newline));
        // The last line may lack a newline: then find gave npos, the substr above took all that
        // was left, and this empties the view and ends the loop. Otherwise the +1 steps over the
        // newline itself.
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        // Counts blank and comment lines too, so that the number matches the file.
        ++number;
        std::string error;
        auto fail = [&](const std::string& reason) { return ScenarioError{number, reason}; };
        if (line.size() > Limits::kMaxLineLength)
            return fail("longer than " + std::to_string(Limits::kMaxLineLength) + " characters");
        auto words = SplitWords(line, error);
        if (!words) return fail(error);
        if (words->empty()) continue;
        // Tested before the command is added, so exactly kMaxCommands are accepted. Blank and
        // comment lines have been skipped above and do not count.
        if (scenario.commands.size() == Limits::kMaxCommands)
            return fail("more than " + std::to_string(Limits::kMaxCommands) + " commands");
        Command cmd;
        cmd.line = number;
        cmd.source = line.substr(line.find_first_not_of(" \t"));
        if (auto hash = cmd.source.find(" #"); hash != std::string::npos) cmd.source = cmd.source.substr(0, hash);
        cmd.name = (*words)[0];
        // cmd.words leaves out the command name, while `w` below still starts with it; argc
        // therefore counts w.size() - 1.
        cmd.words.assign(words->begin() + 1, words->end());
        const auto& w = *words;
        auto argc = [&](std::size_t n) { return w.size() - 1 == n; };

        if (cmd.name == "set") {
            if (!argc(2)) return fail("set NAME VALUE");
            if (started) return fail("set comes before start");
            // Each override builds on the earlier ones, and one that ApplyOverride refuses is
            // reported at its own line, not when the run starts.
            if (overridden) {
                try {
                    overridden->ApplyOverride(w[1] + "=" + w[2], "the scenario");
                } catch (const engine::SettingsError& e) {
                    return fail(e.what());
                }
            }
        } else if (cmd.name == "start") {
            if (!argc(0)) return fail("start takes no arguments");
            if (started) return fail("start comes once; restart-app starts again");
            started = true;
        } else if (cmd.name == "frames") {
            if (!argc(1)) return fail("frames N (a whole number)");
            if (!ParseWhole(w[1], 0, Limits::kMaxFrames, cmd.count, error, "frames N")) return fail(error);
        } else if (cmd.name == "wait") {
            if (!argc(1)) return fail("wait SECONDS");
            if (!ParseSeconds(w[1], cmd.seconds, error, "wait SECONDS")) return fail(error);
        } else if (cmd.name == "wait-until" || cmd.name == "expect") {
            std::size_t used = 0;
            auto c = ParseCondition(w, 1, used, registry, error);
            if (!c) return fail(error);
            cmd.condition = *c;
            std::size_t next = 1 + used;
            if (cmd.name == "wait-until" && next < w.size()) {
                // Exactly two words may follow: for wait-until coins 5 timeout 10, used is 2, next
                // is 3 and the size is 5. Without them cmd.timeout keeps its default.
                if (w[next] != "timeout" || next + 2 != w.size()) return fail("expected timeout SECONDS after the condition");
                if (!ParseSeconds(w[next + 1], cmd.timeout, error, "timeout SECONDS")) return fail(error);
            } else if (next != w.size()) {
                return fail("unexpected " + w[next]);
            }
        } else if (cmd.name == "tap") {
            if (!argc(1)) return fail("tap TARGET");
            auto t = ParseTarget(w[1], registry, error);
            if (!t) return fail(error);
            cmd.target = *t;
        } else if (cmd.name == "drag") {
            if (!argc(3) && !argc(4)) return fail("drag TARGET DX DY [SECONDS]");
            auto t = ParseTarget(w[1], registry, error);
            if (!t) return fail(error);
            cmd.target = *t;
            for (auto [word, out] : {std::pair{&w[2], &cmd.dx}, std::pair{&w[3], &cmd.dy}})
                if (!ParseFinite(*word, *out) || std::fabs(*out) > Limits::kMaxDragPixels)
                    return fail("drag TARGET DX DY: pixels from -" + Shown(Limits::kMaxDragPixels) + " to " +
                                Shown(Limits::kMaxDragPixels) + ", not " + *word);
            cmd.seconds = Limits::kDefaultDragSeconds;
            if (argc(4) && !ParseSeconds(w[4], cmd.seconds, error, "drag SECONDS")) return fail(error);
        } else if (cmd.name == "wheel") {
            if (!argc(2)) return fail("wheel TARGET DY");
            auto t = ParseTarget(w[1], registry, error);
            if (!t) return fail(error);
            cmd.target = *t;
            if (!ParseFinite(w[2], cmd.dy) || std::fabs(cmd.dy) > Limits::kMaxWheelSteps)
                return fail("wheel TARGET DY: steps from -" + Shown(Limits::kMaxWheelSteps) + " to " +
                            Shown(Limits::kMaxWheelSteps) + ", not " + w[2]);
        } else if (cmd.name == "choose") {
            if (!argc(1)) return fail("choose N | right | wrong");
            // right and wrong leave cmd.count alone; the words themselves travel in cmd.words.
            if (w[1] != "right" && w[1] != "wrong" && !ParseWhole(w[1], 1, Limits::kMaxIndex, cmd.count))
                return fail("choose N (from 1 to " + std::to_string(Limits::kMaxIndex) + "), right or wrong");
        } else if (cmd.name == "play-to-win") {
            if (!(argc(0) || (argc(2) && w[1] == "timeout"))) return fail("play-to-win [timeout SECONDS]");
            if (argc(2) && !ParseSeconds(w[2], cmd.timeout, error, "timeout SECONDS")) return fail(error);
        } else if (cmd.name == "ad" && argc(1) && w[1] == "close") {
            // The player's close button on the ad card.
        } else if (cmd.name == "ad") {
            if (!argc(3) || (w[1] != "next" && w[1] != "NEXT") || !kAdKinds.contains(w[2]) || !kAdOutcomes.contains(w[3]))
                return fail("ad NEXT rewarded|interstitial OUTCOME");
        } else if (cmd.name == "remote-config") {
            if (!argc(2)) return fail("remote-config TEST VARIANT");
        } else if (cmd.name == "push") {
            if (!argc(2) || w[1] != "message") return fail("push message SENDER");
        } else if (cmd.name == "network") {
            if (!argc(1) || (w[1] != "online" && w[1] != "offline")) return fail("network online|offline");
        } else if (cmd.name == "restart-app" || cmd.name == "quit") {
            if (!argc(0)) return fail(cmd.name + " takes no arguments");
            if (cmd.name == "restart-app" && !started) return fail("restart-app before start");
        } else if (cmd.name == "screenshot") {
            if (!argc(1)) return fail("screenshot FILE.png");
        } else if (cmd.name == "press" || cmd.name == "move" || cmd.name == "release") {
            // Recorded pointer input: the point as shares of the canvas from its bottom-left corner.
            if (!argc(2)) return fail(cmd.name + " X Y (shares of the canvas, 0 to 1)");
            for (auto [word, out] : {std::pair{&w[1], &cmd.dx}, std::pair{&w[2], &cmd.dy}})
                if (!ParseFinite(*word, *out) || *out < 0 || *out > 1)
                    return fail(cmd.name + " X Y: shares of the canvas from 0 to 1, not " + *word);
        } else if (cmd.name == "scroll") {
            // Recorded wheel turns, over wherever the pointer is.
            if (!argc(1) || !ParseFinite(w[1], cmd.dy) || std::fabs(cmd.dy) > Limits::kMaxWheelSteps)
                return fail("scroll DY: steps from -" + Shown(Limits::kMaxWheelSteps) + " to " + Shown(Limits::kMaxWheelSteps));
        } else if (cmd.name == "back") {
            if (!argc(0)) return fail("back takes no arguments");
        } else if (cmd.name == "pref") {
            if (!argc(3)) return fail("pref KEY int|float|str|str-base64 VALUE");
            if (started) return fail("pref comes before start");
            if (w[1].empty()) return fail("pref KEY: the key is empty");
            // The value is only tested here, by its declared type; the results are dropped and the
            // command keeps the words as written. A str takes any text.
            if (w[2] == "int") {
                long value = 0;
                if (!ParseWhole(w[3], INT32_MIN, INT32_MAX, value)) return fail("pref KEY int VALUE: a 32-bit whole number, not " + w[3]);
            } else if (w[2] == "float") {
                double value = 0;
                if (!ParseFinite(w[3], value)) return fail("pref KEY float VALUE: a finite number, not " + w[3]);
            } else if (w[2] == "str-base64") {
                if (!DecodeBase64(w[3])) return fail("pref KEY str-base64 VALUE: not base64");
            } else if (w[2] != "str") {
                return fail("pref KEY int|float|str|str-base64 VALUE");
            }
        } else if (cmd.name == "costume-file") {
            if (!argc(1)) return fail("costume-file BASE64");
            if (started) return fail("costume-file comes before start");
            if (!DecodeBase64(w[1])) return fail("costume-file BASE64: not base64");
        } else {
            return fail("unknown command " + cmd.name);
        }
        // What may stand before start: the set-up commands set, pref and costume-file, which are
        // refused after it, and quit and screenshot, which are accepted on either side.
        if (cmd.name != "set" && cmd.name != "start" && cmd.name != "quit" && cmd.name != "screenshot" &&
            cmd.name != "pref" && cmd.name != "costume-file" && !started)
            return fail(cmd.name + " before start");
        scenario.commands.push_back(std::move(cmd));
    }
    // A text with no commands at all is a valid, empty scenario.
    return scenario;
}

std::optional<std::string> ReadScenarioFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The error_code form does not throw. A missing file counts as no folder here and is caught by
    // the open below; a folder needs its own test because some platforms let a stream open one.
    if (std::filesystem::is_directory(file, ec)) {
        error = "a folder, not a scenario file";
        return std::nullopt;
    }
    // Binary keeps the bytes as they are, so the size limit counts what the file holds; a \r left
    // at a line end is handled in SplitWords.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the scenario";
        return std::nullopt;
    }
    // One byte past the bound tells a larger file (or an endless device) without reading it all.
    std::string text(ScenarioLimits::kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eofbit and failbit, which is the normal case; only
    // badbit means a read error, hence bad() and not the stream's own truth value.
    if (in.bad()) {
        error = "cannot read the scenario";
        return std::nullopt;
    }
    // gcount is the number of bytes that arrived, so this cuts the unused zeros off the end; a
    // size still above the limit means the extra byte was filled.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > ScenarioLimits::kMaxBytes) {
        error = "larger than " + std::to_string(ScenarioLimits::kMaxBytes) + " bytes";
        return std::nullopt;
    }
    return text;
}

}  // namespace crossroads
