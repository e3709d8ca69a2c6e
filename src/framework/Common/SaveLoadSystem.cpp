/*
 * Moves values between callers and the preference store, always as text: numbers through
 * NumberText, records through JSON. The struct and class calls use the same format and the same
 * loader. Number reads take a default for a missing key, while record reads throw.
 */
#include "framework/Common/SaveLoadSystem.h"

#include "framework/Common/Exceptions.h"
#include "framework/Common/NumberText.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Framework::Common {
namespace {

nlohmann::json LoadJson(std::string_view key) {
    // Checked first so that a missing record and an unreadable one raise different exceptions.
    if (!engine::PlayerPrefs::HasKey(key))
        throw ArgumentNullException("Saved structure via key " + std::string(key) + " was not found ");
    auto text = engine::PlayerPrefs::GetString(key);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error&) {
        throw FormatException("The text saved under " + std::string(key) + " is not a JSON record.");
    }
}

}  // namespace

float SaveLoadSystem::GetFloat(std::string_view _key, float _defValue) {
    // The default makes the same trip through text as a saved value, so it too is cut to 7
    // significant digits: 16777216 comes back as 16777220.
    return ParseFloat(engine::PlayerPrefs::GetString(_key, FormatFloat(_defValue)));
}

int SaveLoadSystem::GetInt(std::string_view _key, int _defValue) {
    // The default does not cover bad text: a saved "1.5" throws FormatException.
    return ParseInt(engine::PlayerPrefs::GetString(_key, std::to_string(_defValue)));
}

std::string SaveLoadSystem::GetString(std::string_view _key, std::string_view _defValue) {
    return engine::PlayerPrefs::GetString(_key, _defValue);
}

bool SaveLoadSystem::IsSaved(std::string_view _key) { return engine::PlayerPrefs::HasKey(_key); }

void SaveLoadSystem::SaveStructJson(std::string_view _key, const nlohmann::json& value) {
    // dump throws on strings that are not valid UTF-8, before anything is stored.
    engine::PlayerPrefs::SetString(_key, value.dump());
}

nlohmann::json SaveLoadSystem::LoadStructJson(std::string_view _key) { return LoadJson(_key); }

void SaveLoadSystem::SaveClassJson(std::string_view _key, const nlohmann::json& value) {
    engine::PlayerPrefs::SetString(_key, value.dump());
}

nlohmann::json SaveLoadSystem::LoadClassJson(std::string_view _key) { return LoadJson(_key); }

void SaveLoadSystem::SetFloat(std::string_view _key, float _value) {
    engine::PlayerPrefs::SetString(_key, FormatFloat(_value));
}

void SaveLoadSystem::SetInt(std::string_view _key, int _value) {
    engine::PlayerPrefs::SetString(_key, std::to_string(_value));
}

void SaveLoadSystem::SetString(std::string_view _key, std::string_view _value) {
    engine::PlayerPrefs::SetString(_key, _value);
}

}  // namespace Framework::Common
