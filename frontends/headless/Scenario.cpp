#include "Scenario.h"

#include <charconv>
#include <set>
#include <sstream>
#include <variant>

namespace crossroads {
namespace {

bool ParseNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseCount(const std::string& word, long& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

const std::set<std::string> kTargetConditions = {"active", "inactive", "text"};

}  // namespace

std::optional<std::vector<std::string>> SplitWords(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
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
            words.push_back(word);
        } else {
            std::string word;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
            words.push_back(word);
        }
    }
    return words;
}

std::optional<Target> ParseTarget(const std::string& word, const engine::ComponentRegistry& registry, std::string& error) {
    Target t;
    t.text = word;
    if (!word.empty() && word[0] == '/') {
        if (word.size() < 2 || word.find("//") != std::string::npos || word.back() == '/') {
            error = "bad object path " + word;
            return std::nullopt;
        }
        t.isPath = true;
        t.path = word.substr(1);
        return t;
    }
    auto dot = word.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) {
        error = "a target is Type.field or /Root/Child, not " + word;
        return std::nullopt;
    }
    t.type = word.substr(0, dot);
    std::string field = word.substr(dot + 1);
    if (auto open = field.find('['); open != std::string::npos) {
        long index = 0;
        if (field.back() != ']' || !ParseCount(field.substr(open + 1, field.size() - open - 2), index)) {
            error = "bad list index in " + word;
            return std::nullopt;
        }
        t.index = static_cast<int>(index);
        field = field.substr(0, open);
    }
    t.field = field;
    const engine::ComponentType* type = registry.Find(t.type);
    if (!type) {
        error = "unknown component type " + t.type;
        return std::nullopt;
    }
    const engine::FieldInfo* info = type->FindField(t.field);
    if (!info) {
        error = t.type + " has no field " + t.field;
        return std::nullopt;
    }
    if (!info->target) {
        error = t.type + "." + t.field + " does not refer to an object";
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
        std::size_t n = c.kind == "text" ? 2 : 1;
        if (!need(n)) return std::nullopt;
        auto t = ParseTarget(w[from + 1], registry, error);
        if (!t) return std::nullopt;
        c.target = *t;
        if (c.kind == "text") c.text = w[from + 2];
        used = n + 1;
        return c;
    }
    if (c.kind == "pref-int" || c.kind == "pref-float" || c.kind == "pref-str") {
        if (!need(2)) return std::nullopt;
        c.key = w[from + 1];
        c.text = w[from + 2];
        if (c.kind != "pref-str" && !ParseNumber(c.text, c.number)) {
            error = c.kind + " needs a number, not " + c.text;
            return std::nullopt;
        }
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
        if (!ParseNumber(w[from + 1], c.number)) {
            error = c.kind + " needs a number, not " + w[from + 1];
            return std::nullopt;
        }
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

std::variant<Scenario, ScenarioError> ParseScenario(const std::string& text, const engine::ComponentRegistry& registry) {
    Scenario scenario;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool started = false;
    while (std::getline(in, line)) {
        ++number;
        std::string error;
        auto words = SplitWords(line, error);
        auto fail = [&](const std::string& reason) { return ScenarioError{number, reason}; };
        if (!words) return fail(error);
        if (words->empty()) continue;
        Command cmd;
        cmd.line = number;
        cmd.source = line.substr(line.find_first_not_of(" \t"));
        if (auto hash = cmd.source.find(" #"); hash != std::string::npos) cmd.source = cmd.source.substr(0, hash);
        cmd.name = (*words)[0];
        cmd.words.assign(words->begin() + 1, words->end());
        const auto& w = *words;
        auto argc = [&](std::size_t n) { return w.size() - 1 == n; };

        if (cmd.name == "set") {
            if (!argc(2)) return fail("set NAME VALUE");
            if (started) return fail("set comes before start");
        } else if (cmd.name == "start") {
            if (!argc(0)) return fail("start takes no arguments");
            if (started) return fail("start comes once; restart-app starts again");
            started = true;
        } else if (cmd.name == "frames") {
            if (!argc(1) || !ParseCount(w[1], cmd.count)) return fail("frames N (a whole number)");
        } else if (cmd.name == "wait") {
            if (!argc(1) || !ParseNumber(w[1], cmd.seconds) || cmd.seconds < 0) return fail("wait SECONDS");
        } else if (cmd.name == "wait-until" || cmd.name == "expect") {
            std::size_t used = 0;
            auto c = ParseCondition(w, 1, used, registry, error);
            if (!c) return fail(error);
            cmd.condition = *c;
            std::size_t rest = 1 + used;
            if (cmd.name == "wait-until" && rest < w.size()) {
                if (w[rest] != "timeout" || rest + 2 != w.size() || !ParseNumber(w[rest + 1], cmd.timeout))
                    return fail("expected timeout SECONDS after the condition");
            } else if (rest != w.size()) {
                return fail("unexpected " + w[rest]);
            }
        } else if (cmd.name == "tap") {
            if (!argc(1)) return fail("tap TARGET");
            auto t = ParseTarget(w[1], registry, error);
            if (!t) return fail(error);
            cmd.target = *t;
        } else if (cmd.name == "choose") {
            if (!argc(1)) return fail("choose N | right | wrong");
            if (w[1] != "right" && w[1] != "wrong" && (!ParseCount(w[1], cmd.count) || cmd.count < 1))
                return fail("choose N (from 1), right or wrong");
        } else if (cmd.name == "play-to-win") {
            if (!(argc(0) || (argc(2) && w[1] == "timeout" && ParseNumber(w[2], cmd.timeout))))
                return fail("play-to-win [timeout SECONDS]");
        } else if (cmd.name == "ad") {
            if (!argc(3) || (w[1] != "next" && w[1] != "NEXT") || !kAdKinds.contains(w[2]) || !kAdOutcomes.contains(w[3]))
                return fail("ad NEXT rewarded|interstitial OUTCOME");
        } else if (cmd.name == "network") {
            if (!argc(1) || (w[1] != "online" && w[1] != "offline")) return fail("network online|offline");
        } else if (cmd.name == "restart-app" || cmd.name == "quit") {
            if (!argc(0)) return fail(cmd.name + " takes no arguments");
            if (cmd.name == "restart-app" && !started) return fail("restart-app before start");
        } else if (cmd.name == "screenshot") {
            if (!argc(1)) return fail("screenshot FILE.png");
        } else {
            return fail("unknown command " + cmd.name);
        }
        if (cmd.name != "set" && cmd.name != "start" && cmd.name != "quit" && cmd.name != "screenshot" && !started)
            return fail(cmd.name + " before start");
        scenario.commands.push_back(std::move(cmd));
    }
    return scenario;
}

}  // namespace crossroads
