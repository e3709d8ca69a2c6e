// The stateless ISaveLoadSystem over the engine's preference store.
#pragma once

#include "framework/Common/ISaveLoadSystem.h"

namespace Framework::Common {

// Implements the facade with one override for each of its virtuals and no data members, so
// instances are interchangeable and work on the same stored values. The record templates inherited
// from the base end in the JSON overrides here, which see only JSON and not the record's type.
class SaveLoadSystem : public ISaveLoadSystem {
public:
    float GetFloat(std::string_view _key, float _defValue) override;
    int GetInt(std::string_view _key, int _defValue) override;
    std::string GetString(std::string_view _key, std::string_view _defValue) override;
    bool IsSaved(std::string_view _key) override;
    void SaveStructJson(std::string_view _key, const nlohmann::json& value) override;
    nlohmann::json LoadStructJson(std::string_view _key) override;
    void SaveClassJson(std::string_view _key, const nlohmann::json& value) override;
    nlohmann::json LoadClassJson(std::string_view _key) override;
    void SetFloat(std::string_view _key, float _value) override;
    void SetInt(std::string_view _key, int _value) override;
    void SetString(std::string_view _key, std::string_view _value) override;
};

}  // namespace Framework::Common
