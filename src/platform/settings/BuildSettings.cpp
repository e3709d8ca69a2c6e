#include "platform/settings/BuildSettings.h"

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

const BuildSettings* currentSettings = nullptr;

using json = nlohmann::json;

struct LengthForm {
    std::string kind;
    std::size_t length = 0;
};

std::optional<LengthForm> SplitLengthForm(std::string_view form) {
    auto dash = form.rfind('-');
    if (dash == std::string_view::npos) return std::nullopt;
    std::size_t length = 0;
    auto digits = form.substr(dash + 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    if (ec != std::errc() || end != digits.data() + digits.size() || length == 0) return std::nullopt;
    return LengthForm{std::string(form.substr(0, dash)), length};
}

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool KnownForm(std::string_view form) {
    if (form == "int" || form == "float" || form == "bool" || form == "string" || form == "url") return true;
    auto lf = SplitLengthForm(form);
    return lf && (lf->kind == "alphanumeric" || lf->kind == "ascii" || lf->kind == "hex" || lf->kind == "digits" ||
                  lf->kind == "key");
}

// The JSON value in the shape the form keeps, or an explanation.
std::optional<Setting::Value> FromJson(std::string_view form, const json& value, std::string& why) {
    if (form == "int") {
        if (!value.is_number_integer()) return why = "must be a whole number", std::nullopt;
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() > 2147483647u
                                       : (value.get<std::int64_t>() < -2147483648LL || value.get<std::int64_t>() > 2147483647LL))
            return why = "must fit in 32 bits", std::nullopt;
        return Setting::Value(value.get<std::int64_t>());
    }
    if (form == "float") {
        if (!value.is_number()) return why = "must be a number", std::nullopt;
        return Setting::Value(value.get<double>());
    }
    if (form == "bool") {
        if (!value.is_boolean()) return why = "must be true or false", std::nullopt;
        return Setting::Value(value.get<bool>());
    }
    if (!value.is_string()) return why = "must be a text", std::nullopt;
    return Setting::Value(value.get<std::string>());
}

std::optional<Setting::Value> FromText(std::string_view form, std::string_view text, std::string& why) {
    if (form == "int") {
        std::int64_t v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            return why = "must be a whole number", std::nullopt;
        if (v < -2147483648LL || v > 2147483647LL) return why = "must fit in 32 bits", std::nullopt;
        return Setting::Value(v);
    }
    if (form == "float") {
        double v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            return why = "must be a number", std::nullopt;
        return Setting::Value(v);
    }
    if (form == "bool") {
        if (text == "true" || text == "1") return Setting::Value(true);
        if (text == "false" || text == "0") return Setting::Value(false);
        return why = "must be true or false", std::nullopt;
    }
    return Setting::Value(std::string(text));
}

std::string ExpandConfigDir(std::string text, const std::filesystem::path& file) {
    static constexpr std::string_view marker = "${CONFIG_DIR}";
    auto at = text.find(marker);
    if (at == std::string::npos) return text;
    auto dir = std::filesystem::weakly_canonical(std::filesystem::absolute(file)).parent_path().string();
    do {
        text.replace(at, marker.size(), dir);
        at = text.find(marker, at + dir.size());
    } while (at != std::string::npos);
    if (text.rfind("file://", 0) == 0) {
        bool trailingSlash = text.back() == '/';
        auto path = std::filesystem::path(text.substr(7)).lexically_normal().string();
        if (trailingSlash && !path.empty() && path.back() != '/') path += '/';
        text = "file://" + path;
    }
    return text;
}

json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw SettingsError("cannot read settings file " + file.string());
    try {
        return json::parse(in);
    } catch (const json::parse_error& e) {
        throw SettingsError("settings file " + file.string() + " is not valid JSON: " + e.what());
    }
}

[[noreturn]] void ThrowAll(const std::vector<std::string>& problems) {
    std::string text = problems.front();
    for (std::size_t i = 1; i < problems.size(); ++i) text += "; " + problems[i];
    throw SettingsError(text);
}

}  // namespace

bool MatchesForm(std::string_view form, const Setting::Value& value, std::string& why) {
    if (form == "int") return std::holds_alternative<std::int64_t>(value) || (why = "must be a whole number", false);
    if (form == "float") return std::holds_alternative<double>(value) || (why = "must be a number", false);
    if (form == "bool") return std::holds_alternative<bool>(value) || (why = "must be true or false", false);
    const auto* text = std::get_if<std::string>(&value);
    if (!text) return why = "must be a text", false;
    if (form == "string") return true;
    if (form == "url") {
        auto scheme = text->find("://");
        bool ok = scheme != std::string::npos && scheme > 0 &&
                  std::all_of(text->begin(), text->begin() + static_cast<std::ptrdiff_t>(scheme),
                              [](char c) { return IsAlnum(c) || c == '+' || c == '-' || c == '.'; }) &&
                  text->size() > scheme + 3;
        return ok || (why = "must be an address such as https://host/ or file:///path", false);
    }
    auto lf = SplitLengthForm(form);
    if (!lf) return why = "has an unknown form " + std::string(form), false;
    bool (*allowed)(char) = nullptr;
    std::string wanted;
    if (lf->kind == "alphanumeric") allowed = IsAlnum, wanted = "letters or digits";
    else if (lf->kind == "ascii") allowed = [](char c) { return c >= 0x20 && c <= 0x7e; }, wanted = "printable ASCII characters";
    else if (lf->kind == "hex") allowed = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }, wanted = "lower-case hexadecimal digits";
    else if (lf->kind == "digits") allowed = [](char c) { return c >= '0' && c <= '9'; }, wanted = "decimal digits";
    else if (lf->kind == "key") allowed = [](char c) { return IsAlnum(c) || c == '_' || c == '-'; }, wanted = "letters, digits, \"_\" or \"-\"";
    else return why = "has an unknown form " + std::string(form), false;
    if (text->size() != lf->length || !std::all_of(text->begin(), text->end(), allowed)) {
        why = "must be " + std::to_string(lf->length) + " " + wanted;
        return false;
    }
    return true;
}

std::filesystem::path BuildSettings::DefaultFile() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path().parent_path().parent_path() / "config" / "build-settings.json";
        if (std::filesystem::exists(beside)) return beside;
    }
    return std::filesystem::path(CROSSROADS_CONFIG_DIR) / "build-settings.json";
}

BuildSettings BuildSettings::Load(const std::filesystem::path& defaultsFile) {
    json root = ReadJson(defaultsFile);
    const json* declared = root.is_object() && root.contains("settings") ? &root["settings"] : nullptr;
    if (!declared || !declared->is_object())
        throw SettingsError("settings file " + defaultsFile.string() + " has no \"settings\" object");

    BuildSettings settings;
    std::vector<std::string> problems;
    for (const auto& [name, entry] : declared->items()) {
        auto where = "setting " + name + " in " + defaultsFile.string();
        if (!entry.is_object() || !entry.contains("form") || !entry["form"].is_string() || !entry.contains("value")) {
            problems.push_back(where + " needs a \"form\" and a \"value\"");
            continue;
        }
        Setting s;
        s.name = name;
        s.form = entry["form"].get<std::string>();
        s.secret = entry.value("secret", false);
        s.about = entry.value("about", std::string());
        std::string why;
        if (!KnownForm(s.form)) {
            problems.push_back(where + " has an unknown form " + s.form);
            continue;
        }
        auto value = FromJson(s.form, entry["value"], why);
        if (value && std::holds_alternative<std::string>(*value))
            value = ExpandConfigDir(std::get<std::string>(*value), defaultsFile);
        if (!value || !MatchesForm(s.form, *value, why)) {
            problems.push_back(where + " " + why);
            continue;
        }
        s.value = std::move(*value);
        settings.settings_.emplace(name, std::move(s));
    }
    if (!problems.empty()) ThrowAll(problems);
    return settings;
}

void BuildSettings::ApplyFile(const std::filesystem::path& file) {
    json root = ReadJson(file);
    if (root.is_object() && root.contains("settings") && root["settings"].is_object()) root = root["settings"];
    if (!root.is_object()) throw SettingsError("settings file " + file.string() + " must hold an object of name: value");

    // Check everything first so that a refused file changes nothing.
    std::vector<std::string> problems;
    std::vector<std::pair<Setting*, Setting::Value>> changes;
    for (const auto& [name, entry] : root.items()) {
        auto it = settings_.find(name);
        if (it == settings_.end()) {
            problems.push_back("unknown setting " + name + " in " + file.string());
            continue;
        }
        const json& raw = entry.is_object() && entry.contains("value") ? entry["value"] : entry;
        std::string why;
        auto value = FromJson(it->second.form, raw, why);
        if (value && std::holds_alternative<std::string>(*value))
            value = ExpandConfigDir(std::get<std::string>(*value), file);
        if (!value || !MatchesForm(it->second.form, *value, why)) {
            problems.push_back("setting " + name + " in " + file.string() + " " + why);
            continue;
        }
        changes.emplace_back(&it->second, std::move(*value));
    }
    if (!problems.empty()) ThrowAll(problems);
    for (auto& [setting, value] : changes) setting->value = std::move(value);
}

void BuildSettings::ApplyOverride(std::string_view assignment) {
    auto eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0)
        throw SettingsError("--set " + std::string(assignment.substr(0, assignment.find('='))) +
                            " must have the form NAME=VALUE");
    auto name = assignment.substr(0, eq);
    auto it = settings_.find(name);
    if (it == settings_.end()) throw SettingsError("unknown setting " + std::string(name) + " in --set");
    std::string why;
    auto value = FromText(it->second.form, assignment.substr(eq + 1), why);
    if (!value || !MatchesForm(it->second.form, *value, why))
        throw SettingsError("setting " + std::string(name) + " in --set " + why);
    it->second.value = std::move(*value);
}

const Setting* BuildSettings::Find(std::string_view name) const {
    auto it = settings_.find(name);
    return it == settings_.end() ? nullptr : &it->second;
}

const Setting& BuildSettings::Get(std::string_view name, const char* kind) const {
    const Setting* s = Find(name);
    if (!s) throw SettingsError("unknown setting " + std::string(name));
    bool ok = std::string_view(kind) == "int"     ? std::holds_alternative<std::int64_t>(s->value)
              : std::string_view(kind) == "float" ? std::holds_alternative<double>(s->value)
              : std::string_view(kind) == "bool"  ? std::holds_alternative<bool>(s->value)
                                                  : std::holds_alternative<std::string>(s->value);
    if (!ok) throw SettingsError("setting " + std::string(name) + " is a " + s->form + ", not a " + kind);
    return *s;
}

std::int32_t BuildSettings::GetInt(std::string_view name) const {
    return static_cast<std::int32_t>(std::get<std::int64_t>(Get(name, "int").value));
}
double BuildSettings::GetFloat(std::string_view name) const { return std::get<double>(Get(name, "float").value); }
bool BuildSettings::GetBool(std::string_view name) const { return std::get<bool>(Get(name, "bool").value); }
const std::string& BuildSettings::GetString(std::string_view name) const {
    return std::get<std::string>(Get(name, "text").value);
}

std::vector<std::string> BuildSettings::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, s] : settings_) names.push_back(name);
    return names;
}

std::string BuildSettings::Display(std::string_view name) const {
    const Setting* s = Find(name);
    if (!s) return {};
    if (s->secret) return std::string(Mask);
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return v;
            else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, double>) {
                std::ostringstream out;
                out << v;
                return out.str();
            } else return std::to_string(v);
        },
        s->value);
}

std::string BuildSettings::Dump() const {
    std::string text;
    for (const auto& [name, s] : settings_) text += name + " = " + Display(name) + "\n";
    return text;
}

const BuildSettings& BuildSettings::Current() {
    if (!currentSettings) throw SettingsError("no build settings were loaded");
    return *currentSettings;
}

bool BuildSettings::HasCurrent() { return currentSettings != nullptr; }
void BuildSettings::SetCurrent(const BuildSettings* settings) { currentSettings = settings; }

}  // namespace engine
