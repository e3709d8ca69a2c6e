// The preference store as game code reaches it: static calls on the current store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsGroup.h"

namespace engine {

class PlayerPrefs {
public:
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetInt(std::string_view key, std::int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Sets that belong together: `auto save = PlayerPrefs::Group(); ...; save.Commit();`
    static PrefsGroup Group();
};

}  // namespace engine
