// Build constants (protection keys, SDK keys, ad-unit ids, store ids, service addresses) with a
// declared form each, loaded from the shipped defaults and overridable per run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/settings/SettingForm.h"

namespace engine {

// A settings file or override that cannot be applied; the text names the setting and the file.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Setting {
    using Value = SettingValue;

    std::string name;
    // "int" (32 bits), "float" (finite), "rate" (0 to 1), "seconds" (finite, not negative),
    // "bool", "string", "url", or a text form with a length: "alphanumeric-N", "ascii-N"
    // (printable), "hex-N" (lower case), "digits-N", "key-N" (letters, digits, "_" and "-").
    // A number's declaration may narrow its range with "min" and "max".
    SettingForm form;
    bool secret = false;
    std::string about;
    Value value;
};

class BuildSettings {
public:
    static constexpr std::string_view Mask = "********";

    // The settings of the running game (set by the front end at start), for code that reads a
    // build constant. Throws when none were installed.
    static const BuildSettings& Current();
    static bool HasCurrent();
    static void SetCurrent(const BuildSettings* settings);

    // The shipped file, found beside the binaries' tree (bin/../../config) or in the source tree.
    static std::filesystem::path DefaultFile();
    // The settings the build wrote beside its binaries (bin/../content-package/settings.json),
    // or an empty path when there are none.
    static std::filesystem::path BuiltFile();

    // A settings file larger than this is refused unread, and so is one nested deeper.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr int kMaxDepth = 8;

    // The declarations and their values. In text values "${CONFIG_DIR}" stands for the folder of
    // the file that set them, so shipped addresses can point into the installation.
    static BuildSettings Load(const std::filesystem::path& defaultsFile);
    // The same from a file's text; `origin` names it in messages and places "${CONFIG_DIR}".
    static BuildSettings LoadText(std::string_view text, const std::filesystem::path& origin);

    // A JSON object of name → value (an object with "value" is accepted too), applied in order.
    // All or nothing: a file with any problem changes no setting.
    void ApplyFile(const std::filesystem::path& file);
    void ApplyText(std::string_view text, const std::filesystem::path& origin);
    // "NAME=VALUE", the value as text in the setting's form; `origin` names where it was written.
    void ApplyOverride(std::string_view assignment, std::string_view origin = "--set");

    std::int32_t GetInt(std::string_view name) const;
    double GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    const std::string& GetString(std::string_view name) const;

    const Setting* Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    // The value as text, or the mask for a secret: the only form in which settings may be logged.
    std::string Display(std::string_view name) const;
    // One "name = value" line per setting, secrets masked.
    std::string Dump() const;

private:
    const Setting& Get(std::string_view name, const char* kind) const;
    std::map<std::string, Setting, std::less<>> settings_;
};

}  // namespace engine
