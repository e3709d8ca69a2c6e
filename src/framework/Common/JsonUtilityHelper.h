// JSON text for arrays of records: the array travels as the "Items" member of one object.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Common/Exceptions.h"

namespace Framework::Common {

class JsonUtilityHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        nlohmann::json wrapper = {{"Items", array}};
        return prettyPrint ? wrapper.dump(4) : wrapper.dump();
    }

    // A missing or null "Items" reads as no items.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        nlohmann::json wrapper;
        try {
            wrapper = nlohmann::json::parse(json);
        } catch (const nlohmann::json::parse_error&) {
            throw FormatException("The text is not a JSON object with an \"Items\" array.");
        }
        if (!wrapper.is_object()) throw FormatException("The text is not a JSON object with an \"Items\" array.");
        auto it = wrapper.find("Items");
        if (it == wrapper.end() || it->is_null()) return {};
        return it->template get<std::vector<T>>();
    }
};

}  // namespace Framework::Common
