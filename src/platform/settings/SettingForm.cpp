/*
 * Turns a declaration into the rules for one setting's value, and reads values into the variant
 * those rules expect. Declare picks kind, bounds and length from the form's name, then lets the
 * declaration narrow them. FromJson and FromText settle only the value's type (and that an int
 * fits 32 bits), so Accepts has to follow before a value is stored: it applies the bounds, lengths
 * and allowed characters. A refusal leaves in `why` a phrase without a subject, such as "must be a
 * number", for the caller to put the setting's name before.
 */
#include "platform/settings/SettingForm.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <iomanip>
#include <sstream>

namespace engine {
namespace {

using json = nlohmann::json;

constexpr double kIntMin = -2147483648.0;
constexpr double kIntMax = 2147483647.0;

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
// Without the cast, UTF-8 bytes from 0x80 up are negative where char is signed and would count as
// control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

std::string Shown(double v) {
    std::ostringstream out;
    // Fifteen digits print 2147483647 in full, where the default six give 2.14748e+09, and still
    // print 0.1 as 0.1.
    out << std::setprecision(15) << v;
    return out.str();
}

struct LengthForm {
    std::string_view kind;
    std::size_t length = 0;
};

// Splits at the last dash: "hex-16" gives "hex" and 16. "hex-", "hex-0" and "hex-16x" give
// nothing, and so does a length above kMaxTextLength, which no accepted text could have.
std::optional<LengthForm> SplitLengthForm(std::string_view form) {
    auto dash = form.rfind('-');
    if (dash == std::string_view::npos) return std::nullopt;
    std::size_t length = 0;
    auto digits = form.substr(dash + 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    if (ec != std::errc() || end != digits.data() + digits.size() || length == 0 ||
        length > SettingForm::kMaxTextLength)
        return std::nullopt;
    return LengthForm{form.substr(0, dash), length};
}

// A declaration's "min" or "max": absent, or a finite number.
bool DeclaredBound(const json& declaration, const char* key, std::optional<double>& out, std::string& why) {
    if (!declaration.is_object() || !declaration.contains(key)) return true;
    const json& v = declaration[key];
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
        why = std::string("has a \"") + key + "\" that is not a finite number";
        return false;
    }
    out = v.get<double>();
    return true;
}

}  // namespace

std::optional<SettingForm> SettingForm::Declare(std::string_view form, const json& declaration, std::string& why) {
    SettingForm f;
    f.name_ = std::string(form);
    if (form == "int") {
        f.kind_ = Kind::Int;
        f.min_ = kIntMin;
        f.max_ = kIntMax;
    } else if (form == "float") {
        f.kind_ = Kind::Number;
    } else if (form == "rate") {
        f.kind_ = Kind::Number;
        f.min_ = 0;
        f.max_ = 1;
    } else if (form == "seconds") {
        f.kind_ = Kind::Number;
        f.min_ = 0;
    } else if (form == "bool") {
        f.kind_ = Kind::Bool;
    } else if (form == "string") {
        f.kind_ = Kind::Text;
    } else if (form == "url") {
        f.kind_ = Kind::Url;
    } else if (auto lf = SplitLengthForm(form)) {
        f.length_ = lf->length;
        if (lf->kind == "alphanumeric") f.kind_ = Kind::Alphanumeric;
        else if (lf->kind == "ascii") f.kind_ = Kind::Ascii;
        else if (lf->kind == "hex") f.kind_ = Kind::Hex;
        else if (lf->kind == "digits") f.kind_ = Kind::Digits;
        else if (lf->kind == "key") f.kind_ = Kind::Key;
        else return why = "has an unknown form " + f.name_, std::nullopt;
    } else {
        // The comma stores the reason and then yields the returned nullopt; the refusals below use
        // the same shape.
        return why = "has an unknown form " + f.name_, std::nullopt;
    }

    std::optional<double> min, max;
    if (!DeclaredBound(declaration, "min", min, why) || !DeclaredBound(declaration, "max", max, why)) return std::nullopt;
    // Accepts compares bounds for numbers only, so on another form they would be ignored without a
    // word.
    if ((min || max) && !f.Numeric()) return why = "has a \"min\" or \"max\" but its form " + f.name_ + " is not a number", std::nullopt;
    // A declaration may narrow what the form means, never widen it.
    if (min) {
        // For "rate" a min of -0.5 is refused and 0.25 is kept. A min of 1.5 passes here and is
        // caught below, being above the form's max of 1. An int's bound must be whole, so 2.5 is
        // refused.
        if (*min < f.min_ || (f.kind_ == Kind::Int && *min != std::floor(*min)))
            return why = "has a \"min\" outside its form " + f.name_, std::nullopt;
        f.min_ = *min;
    }
    if (max) {
        if (*max > f.max_ || (f.kind_ == Kind::Int && *max != std::floor(*max)))
            return why = "has a \"max\" outside its form " + f.name_, std::nullopt;
        f.max_ = *max;
    }
    if (f.min_ > f.max_) return why = "has a \"min\" above its \"max\"", std::nullopt;

    if (declaration.is_object() && declaration.contains("oneOf")) {
        const json& list = declaration["oneOf"];
        if (f.kind_ != Kind::Text) return why = "has a \"oneOf\" but its form " + f.name_ + " is not string", std::nullopt;
        // An empty list is refused because an empty oneOf_ means that any text will do.
        if (!list.is_array() || list.empty()) return why = "has a \"oneOf\" that is not a list of texts", std::nullopt;
        for (const json& choice : list) {
            if (!choice.is_string()) return why = "has a \"oneOf\" that is not a list of texts", std::nullopt;
            f.oneOf_.push_back(choice.get<std::string>());
        }
    }
    return f;
}

std::optional<SettingValue> SettingForm::FromJson(const json& value, std::string& why) const {
    switch (kind_) {
    case Kind::Int:
        // 3.0 is a floating value to the JSON parser and is refused, though it is whole.
        if (!value.is_number_integer()) return why = "must be a whole number", std::nullopt;
        // Unsigned values are compared before the conversion: 18446744073709551615 read as int64
        // would turn into -1 and pass.
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() > static_cast<std::uint64_t>(kIntMax)
                                       : (value.get<std::int64_t>() < kIntMin || value.get<std::int64_t>() > kIntMax))
            return why = "must fit in 32 bits", std::nullopt;
        return SettingValue(value.get<std::int64_t>());
    case Kind::Number:
        if (!value.is_number()) return why = "must be a number", std::nullopt;
        return SettingValue(value.get<double>());
    case Kind::Bool:
        if (!value.is_boolean()) return why = "must be true or false", std::nullopt;
        return SettingValue(value.get<bool>());
    default:
        if (!value.is_string()) return why = "must be a text", std::nullopt;
        return SettingValue(value.get<std::string>());
    }
}

std::optional<SettingValue> SettingForm::FromText(std::string_view text, std::string& why) const {
    switch (kind_) {
    case Kind::Int: {
        std::int64_t v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // from_chars takes no leading space or "+", and the end test refuses trailing text.
        // Overflow is let through here so that 99999999999999999999 is reported as too large, not
        // as no number; v still holds 0 then, so the next line must test ec too.
        if (text.empty() || end != text.data() + text.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
            return why = "must be a whole number", std::nullopt;
        if (ec == std::errc::result_out_of_range || v < kIntMin || v > kIntMax) return why = "must fit in 32 bits", std::nullopt;
        return SettingValue(v);
    }
    case Kind::Number: {
        double v = 0;
        // This also reads "inf" and "nan", which Accepts refuses as not finite.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (text.empty() || end != text.data() + text.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
            return why = "must be a number", std::nullopt;
        // Out of a double's range: refused as not finite by Accepts.
        if (ec == std::errc::result_out_of_range) v = HUGE_VAL;
        return SettingValue(v);
    }
    case Kind::Bool:
        // Case counts, and 1 and 0 stand for true and false only here: FromJson wants a JSON
        // boolean.
        if (text == "true" || text == "1") return SettingValue(true);
        if (text == "false" || text == "0") return SettingValue(false);
        return why = "must be true or false", std::nullopt;
    default:
        return SettingValue(std::string(text));
    }
}

// Called only for a finite value outside the bounds, so at least one end is a real limit. An int
// with a min of 1 gives "1 or more", a rate "between 0 and 1".
std::string SettingForm::RangeText() const {
    // A whole number's 32-bit limits go unsaid when only one end was declared.
    bool noMax = max_ == std::numeric_limits<double>::infinity() || (kind_ == Kind::Int && max_ == kIntMax);
    bool noMin = min_ == -std::numeric_limits<double>::infinity() || (kind_ == Kind::Int && min_ == kIntMin);
    if (noMax) return Shown(min_) + " or more";
    if (noMin) return Shown(max_) + " or less";
    return "between " + Shown(min_) + " and " + Shown(max_);
}

bool SettingForm::Accepts(const SettingValue& value, std::string& why) const {
    if (kind_ == Kind::Int) {
        const auto* v = std::get_if<std::int64_t>(&value);
        if (!v) return why = "must be a whole number", false;
        if (static_cast<double>(*v) < min_ || static_cast<double>(*v) > max_) {
            why = min_ == kIntMin && max_ == kIntMax ? "must fit in 32 bits" : "must be " + RangeText();
            return false;
        }
        return true;
    }
    if (kind_ == Kind::Number) {
        const auto* v = std::get_if<double>(&value);
        if (!v) return why = "must be a number", false;
        // NaN compares false with both bounds, so without this test it would pass.
        if (!std::isfinite(*v)) return why = "must be a finite number", false;
        if (*v < min_ || *v > max_) return why = "must be " + RangeText(), false;
        return true;
    }
    if (kind_ == Kind::Bool) return std::holds_alternative<bool>(value) || (why = "must be true or false", false);
    const auto* text = std::get_if<std::string>(&value);
    if (!text) return why = "must be a text", false;
    if (text->size() > kMaxTextLength) return why = "must be at most " + std::to_string(kMaxTextLength) + " characters", false;
    if (kind_ == Kind::Text || kind_ == Kind::Url) {
        if (std::any_of(text->begin(), text->end(), IsControl)) return why = "must not hold control characters", false;
        if (kind_ == Kind::Text) {
            if (oneOf_.empty() || std::find(oneOf_.begin(), oneOf_.end(), *text) != oneOf_.end()) return true;
            why = "must be one of";
            for (std::size_t i = 0; i < oneOf_.size(); ++i) why += (i ? ", " : " ") + oneOf_[i];
            return false;
        }
        auto scheme = text->find("://");
        bool ok = scheme != std::string::npos && scheme > 0 &&
                  std::all_of(text->begin(), text->begin() + static_cast<std::ptrdiff_t>(scheme),
                              [](char c) { return IsAlnum(c) || c == '+' || c == '-' || c == '.'; }) &&
                  text->size() > scheme + 3;
        return ok || (why = "must be an address such as https://host/ or file:///path", false);
    }
    bool (*allowed)(char) = nullptr;
    std::string wanted;
    switch (kind_) {
    case Kind::Alphanumeric: allowed = IsAlnum, wanted = "letters or digits"; break;
    case Kind::Ascii: allowed = [](char c) { return c >= 0x20 && c <= 0x7e; }, wanted = "printable ASCII characters"; break;
    case Kind::Hex:
        allowed = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
        wanted = "lower-case hexadecimal digits";
        break;
    case Kind::Digits: allowed = [](char c) { return c >= '0' && c <= '9'; }, wanted = "decimal digits"; break;
    // Only Key reaches the default, as the other kinds have returned or have a case; a new Kind
    // would be treated as a key until it gets one.
    default: allowed = [](char c) { return IsAlnum(c) || c == '_' || c == '-'; }, wanted = "letters, digits, \"_\" or \"-\""; break;
    }
    // The length is exact: for "hex-4", "0a1f" passes while "0a1" and "0A1F" fail.
    if (text->size() != length_ || !std::all_of(text->begin(), text->end(), allowed)) {
        why = "must be " + std::to_string(length_) + " " + wanted;
        return false;
    }
    return true;
}

}  // namespace engine
