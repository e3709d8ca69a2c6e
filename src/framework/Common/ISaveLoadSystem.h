// The save/load facade: every value kept as text in the preference store, records as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Framework::Common {

class ISaveLoadSystem {
public:
    virtual ~ISaveLoadSystem() = default;

    virtual float GetFloat(std::string_view _key, float _defValue) = 0;
    virtual int GetInt(std::string_view _key, int _defValue) = 0;
    virtual std::string GetString(std::string_view _key, std::string_view _defValue) = 0;
    virtual bool IsSaved(std::string_view _key) = 0;
    // Records travel as JSON so that one virtual pair serves every record type; the templates
    // below convert through the type's nlohmann to_json / from_json.
    virtual void SaveStructJson(std::string_view _key, const nlohmann::json& value) = 0;
    virtual nlohmann::json LoadStructJson(std::string_view _key) = 0;
    virtual void SaveClassJson(std::string_view _key, const nlohmann::json& value) = 0;
    virtual nlohmann::json LoadClassJson(std::string_view _key) = 0;
    virtual void SetFloat(std::string_view _key, float _value) = 0;
    virtual void SetInt(std::string_view _key, int _value) = 0;
    virtual void SetString(std::string_view _key, std::string_view _value) = 0;

    template <class T>
    void SaveStruct(std::string_view _key, const T& valueType) {
        SaveStructJson(_key, nlohmann::json(valueType));
    }
    template <class T>
    T LoadStruct(std::string_view _key) {
        return LoadStructJson(_key).template get<T>();
    }
    template <class T>
    void SaveClass(std::string_view _key, const T& classType) {
        SaveClassJson(_key, nlohmann::json(classType));
    }
    template <class T>
    T LoadClass(std::string_view _key) {
        return LoadClassJson(_key).template get<T>();
    }
};

}  // namespace Framework::Common
