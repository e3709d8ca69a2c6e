/*
 * Keeps a table of named, typed settings: a defaults file declares them, and later files or
 * NAME=VALUE overrides may replace values but not add names. File text passes ReadText and
 * ParseJson, which bound its size and nesting, before LoadText builds the table or ApplyText
 * changes it. Both settle a value's type, expand "${CONFIG_DIR}" and only then check the content.
 * Readers go through Get, which checks the stored type, or Display, which masks secrets. Current
 * throws until SetCurrent has installed a table.
 */
#include "platform/settings/BuildSettings.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

// Not owned: the installed object must outlive its use through Current. Nothing locks this
// pointer, so set it before other threads read it.
const BuildSettings* currentSettings = nullptr;

using json = nlohmann::json;

std::string ExpandConfigDir(std::string text, const std::filesystem::path& file) {
    static constexpr std::string_view marker = "${CONFIG_DIR}";
    auto at = text.find(marker);
    if (at == std::string::npos) return text;
    std::error_code ec;
    auto absolute = std::filesystem::absolute(file, ec);
    if (ec) absolute = file;
    // Resolves symlinks as far as the path exists, so a linked settings file stands for its
    // target's folder, and an origin that names no real file still gives one.
    auto canonical = std::filesystem::weakly_canonical(absolute, ec);
    auto dir = (ec ? absolute.lexically_normal() : canonical).parent_path().string();
    do {
        text.replace(at, marker.size(), dir);
        // Going on behind the inserted folder keeps a folder name that itself holds the marker
        // from being expanded without end.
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

std::string ReadText(const std::filesystem::path& file) {
    std::error_code ec;
    // Opening a folder can succeed on Linux and fail only at the read, so it is refused here by
    // name.
    if (std::filesystem::is_directory(file, ec))
        throw SettingsError("settings file " + file.string() + " is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SettingsError("cannot read settings file " + file.string() + ": " + std::strerror(errno));
    // Read one byte past the bound, so that a longer file (or an endless device) is caught unread.
    std::string text(BuildSettings::kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file within the bound ends before the buffer is full, which sets the fail and end bits;
    // only the bad bit means a real read error.
    if (in.bad()) throw SettingsError("cannot read settings file " + file.string() + ": " + std::strerror(errno));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > BuildSettings::kMaxFileBytes)
        throw SettingsError("settings file " + file.string() + " is larger than " +
                            std::to_string(BuildSettings::kMaxFileBytes) + " bytes");
    return text;
}

json ParseJson(std::string_view text, const std::filesystem::path& origin) {
    // Repeated here because LoadText and ApplyText also take text that did not come through
    // ReadText.
    if (text.size() > BuildSettings::kMaxFileBytes)
        throw SettingsError("settings file " + origin.string() + " is larger than " +
                            std::to_string(BuildSettings::kMaxFileBytes) + " bytes");
    bool tooDeep = false;
    // The parser itself keeps no call stack per level, but nothing in a settings file nests
    // beyond a few levels: deeper is refused before the value is built.
    auto depthCheck = [&tooDeep](int depth, json::parse_event_t, json&) {
        // The root has depth 0, so a value inside eight containers passes and one inside nine sets
        // the flag. Returning false only drops the value and the parse runs on, so the flag has to
        // carry the refusal.
        if (depth > BuildSettings::kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        json root = json::parse(text.begin(), text.end(), depthCheck);
        if (tooDeep) throw SettingsError("settings file " + origin.string() + " nests deeper than " +
                                         std::to_string(BuildSettings::kMaxDepth) + " levels");
        return root;
    } catch (const json::exception& e) {
        throw SettingsError("settings file " + origin.string() + " is not valid JSON: " + e.what());
    }
}

[[noreturn]] void ThrowAll(const std::vector<std::string>& problems) {
    std::string text = problems.front();
    for (std::size_t i = 1; i < problems.size(); ++i) text += "; " + problems[i];
    throw SettingsError(text);
}

}  // namespace

std::filesystem::path BuildSettings::DefaultFile() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Three steps up: /opt/app/build/bin/game looks for /opt/app/config/build-settings.json.
        auto beside = exe.parent_path().parent_path().parent_path() / "config" / "build-settings.json";
        if (std::filesystem::exists(beside)) return beside;
    }
    return std::filesystem::path(CROSSROADS_CONFIG_DIR) / "build-settings.json";
}

std::filesystem::path BuildSettings::BuiltFile() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Two steps up: /opt/app/build/bin/game looks for
    // /opt/app/build/content-package/settings.json.
    auto built = exe.parent_path().parent_path() / "content-package" / "settings.json";
    return std::filesystem::exists(built, ec) ? built : std::filesystem::path();
}

BuildSettings BuildSettings::Load(const std::filesystem::path& defaultsFile) {
    return LoadText(ReadText(defaultsFile), defaultsFile);
}

BuildSettings BuildSettings::LoadText(std::string_view text, const std::filesystem::path& origin) {
    json root = ParseJson(text, origin);
    const json* declared = root.is_object() && root.contains("settings") ? &root["settings"] : nullptr;
    if (!declared || !declared->is_object())
        throw SettingsError("settings file " + origin.string() + " has no \"settings\" object");

    BuildSettings settings;
    std::vector<std::string> problems;
    // Problems are gathered over the whole file and thrown together, so one run shows them all and
    // no table with a gap is returned.
    for (const auto& [name, entry] : declared->items()) {
        auto where = "setting " + name + " in " + origin.string();
        if (!entry.is_object() || !entry.contains("form") || !entry["form"].is_string() || !entry.contains("value")) {
            problems.push_back(where + " needs a \"form\" and a \"value\"");
            continue;
        }
        // Checked here because value() below throws a json exception on a wrong type, and that
        // would leave as something other than a SettingsError.
        if ((entry.contains("secret") && !entry["secret"].is_boolean()) ||
            (entry.contains("about") && !entry["about"].is_string())) {
            problems.push_back(where + " has a \"secret\" that is not true or false or an \"about\" that is not a text");
            continue;
        }
        std::string why;
        auto form = SettingForm::Declare(entry["form"].get<std::string>(), entry, why);
        if (!form) {
            problems.push_back(where + " " + why);
            continue;
        }
        Setting s;
        s.name = name;
        s.form = std::move(*form);
        s.secret = entry.value("secret", false);
        s.about = entry.value("about", std::string());
        auto value = s.form.FromJson(entry["value"], why);
        // Expansion precedes Accepts so that the length, address and "oneOf" rules judge the final
        // text. The default must pass the same test as a later value.
        if (value && std::holds_alternative<std::string>(*value))
            value = ExpandConfigDir(std::get<std::string>(*value), origin);
        if (!value || !s.form.Accepts(*value, why)) {
            problems.push_back(where + " " + why);
            continue;
        }
        s.value = std::move(*value);
        settings.settings_.emplace(name, std::move(s));
    }
    if (!problems.empty()) ThrowAll(problems);
    return settings;
}

void BuildSettings::ApplyFile(const std::filesystem::path& file) { ApplyText(ReadText(file), file); }

void BuildSettings::ApplyText(std::string_view text, const std::filesystem::path& origin) {
    json root = ParseJson(text, origin);
    // A file laid out like the defaults is accepted as well as a bare object. The inner object is
    // copied before root, which holds it, is overwritten.
    if (root.is_object() && root.contains("settings") && root["settings"].is_object()) root = json(root["settings"]);
    if (!root.is_object())
        throw SettingsError("settings file " + origin.string() + " must hold an object of name: value");

    // Check everything first so that a refused file changes nothing.
    std::vector<std::string> problems;
    // Map nodes do not move and nothing is inserted meanwhile, so these pointers stay valid until
    // the values are stored.
    std::vector<std::pair<Setting*, Setting::Value>> changes;
    for (const auto& [name, entry] : root.items()) {
        auto it = settings_.find(name);
        if (it == settings_.end()) {
            problems.push_back("unknown setting " + name + " in " + origin.string());
            continue;
        }
        // Only "value" is taken from an object: a "form" or "secret" beside it changes nothing. An
        // object without "value" goes on whole and FromJson refuses it, as no form reads an
        // object.
        const json& raw = entry.is_object() && entry.contains("value") ? entry["value"] : entry;
        std::string why;
        auto value = it->second.form.FromJson(raw, why);
        if (value && std::holds_alternative<std::string>(*value))
            value = ExpandConfigDir(std::get<std::string>(*value), origin);
        if (!value || !it->second.form.Accepts(*value, why)) {
            problems.push_back("setting " + name + " in " + origin.string() + " " + why);
            continue;
        }
        changes.emplace_back(&it->second, std::move(*value));
    }
    if (!problems.empty()) ThrowAll(problems);
    for (auto& [setting, value] : changes) setting->value = std::move(value);
}

void BuildSettings::ApplyOverride(std::string_view assignment, std::string_view origin) {
    auto eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0)
        throw SettingsError(std::string(origin) + " " + std::string(assignment.substr(0, std::min(eq, std::size_t{200}))) +
                            " must have the form NAME=VALUE");
    auto name = assignment.substr(0, eq);
    auto it = settings_.find(name);
    if (it == settings_.end()) throw SettingsError("unknown setting " + std::string(name) + " in " + std::string(origin));
    std::string why;
    // No file set this value, so a "${CONFIG_DIR}" in it stays as typed.
    auto value = it->second.form.FromText(assignment.substr(eq + 1), why);
    if (!value || !it->second.form.Accepts(*value, why))
        throw SettingsError("setting " + std::string(name) + " in " + std::string(origin) + " " + why);
    it->second.value = std::move(*value);
}

const Setting* BuildSettings::Find(std::string_view name) const {
    auto it = settings_.find(name);
    return it == settings_.end() ? nullptr : &it->second;
}

const Setting& BuildSettings::Get(std::string_view name, const char* kind) const {
    const Setting* s = Find(name);
    if (!s) throw SettingsError("unknown setting " + std::string(name));
    // A kind other than "int", "float" and "bool" counts as text; "rate" and "seconds" settings
    // hold a double and are read as "float". Without this test a wrong getter would end in
    // std::bad_variant_access.
    bool ok = std::string_view(kind) == "int"     ? std::holds_alternative<std::int64_t>(s->value)
              : std::string_view(kind) == "float" ? std::holds_alternative<double>(s->value)
              : std::string_view(kind) == "bool"  ? std::holds_alternative<bool>(s->value)
                                                  : std::holds_alternative<std::string>(s->value);
    if (!ok) throw SettingsError("setting " + std::string(name) + " is a " + s->form.name() + ", not a " + kind);
    return *s;
}

std::int32_t BuildSettings::GetInt(std::string_view name) const {
    // The cast loses nothing: an int is stored only after Accepts has held it to bounds inside 32
    // bits.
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
                // A stream prints 0.5 as "0.5" where std::to_string gives "0.500000", but keeps
                // only six significant digits.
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
// Null uninstalls: HasCurrent turns false and Current throws again.
void BuildSettings::SetCurrent(const BuildSettings* settings) { currentSettings = settings; }

}  // namespace engine
