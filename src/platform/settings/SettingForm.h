// The values a build setting takes: its declared form ("int", "rate", "hex-16", ...) with the
// range its meaning implies and the one its declaration adds, and the reading of a value from a
// settings file or from a command line into that form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using SettingValue = std::variant<std::int64_t, double, bool, std::string>;

class SettingForm {
public:
    // A text value longer than this is refused, whatever its form.
    static constexpr std::size_t kMaxTextLength = 4096;

    // `form` with the optional "min" and "max" of its declaration (which must lie within what
    // the form itself allows) or, for a text, its "oneOf" list of the texts it may be; nullopt
    // with the reason for an unknown form or a bad range.
    static std::optional<SettingForm> Declare(std::string_view form, const nlohmann::json& declaration,
                                              std::string& why);

    // The value in the shape this form keeps, or nullopt with the reason. Neither checks the
    // value's content: Accepts does, after any "${CONFIG_DIR}" in a text has been replaced.
    std::optional<SettingValue> FromJson(const nlohmann::json& value, std::string& why) const;
    std::optional<SettingValue> FromText(std::string_view text, std::string& why) const;

    bool Accepts(const SettingValue& value, std::string& why) const;

    const std::string& name() const { return name_; }
    double min() const { return min_; }
    double max() const { return max_; }

private:
    enum class Kind { Int, Number, Bool, Text, Url, Alphanumeric, Ascii, Hex, Digits, Key };

    bool Numeric() const { return kind_ == Kind::Int || kind_ == Kind::Number; }
    std::string RangeText() const;

    std::string name_;
    Kind kind_ = Kind::Text;
    std::size_t length_ = 0;  // the exact length of the fixed-length text forms
    double min_ = -std::numeric_limits<double>::infinity();
    double max_ = std::numeric_limits<double>::infinity();
    std::vector<std::string> oneOf_;  // empty: any text of the form
};

}  // namespace engine
