/*
 * Turns a small JSON object into a pair of test ids and back. Parse checks from the outside in
 * (size, syntax, object, member names, then each id through ReadId) and stops at the first
 * failure, whose reason goes through Refuse.
 */
#include "platform/sdk/AbAssignment.h"

#include <nlohmann/json.hpp>

namespace sdk {
namespace {

bool Refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

// Explicit ranges keep the test free of the locale, and bytes above 127 match none of them.
bool IdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == ':';
}

bool ReadId(const nlohmann::json& j, const char* key, std::string& out, std::string* why) {
    auto it = j.find(key);
    if (it == j.end()) return Refuse(why, std::string("no \"") + key + "\"");
    if (!it->is_string()) return Refuse(why, std::string("\"") + key + "\" is not a text");
    const auto& s = it->get_ref<const std::string&>();
    // The limit is inclusive: 256 bytes pass, 257 do not. An empty id passes this check and the
    // loop below.
    if (s.size() > AbAssignment::kMaxIdBytes)
        return Refuse(why, std::string("\"") + key + "\" is longer than " + std::to_string(AbAssignment::kMaxIdBytes) +
                               " bytes");
    for (char c : s)
        if (!IdCharacter(c)) return Refuse(why, std::string("\"") + key + "\" holds a character outside a-z A-Z 0-9 -_.:");
    // Written only after every check, so a refused id leaves the output untouched.
    out = s;
    return true;
}

}  // namespace

std::optional<AbAssignment> AbAssignment::Parse(std::string_view bytes, std::string* why) {
    if (bytes.size() > kMaxBytes) {
        Refuse(why, "more than " + std::to_string(kMaxBytes) + " bytes");
        return std::nullopt;
    }
    // Depth is bounded by the size; the parser does not recurse.
    auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_discarded()) {
        Refuse(why, "not JSON");
        return std::nullopt;
    }
    if (!j.is_object()) {
        Refuse(why, "not a JSON object");
        return std::nullopt;
    }
    for (auto& item : j.items())
        if (item.key() != "abTestId" && item.key() != "abVariantId") {
            Refuse(why, "a member other than \"abTestId\" and \"abVariantId\"");
            return std::nullopt;
        }
    AbAssignment a;
    if (!ReadId(j, "abTestId", a.abTestId, why) || !ReadId(j, "abVariantId", a.abVariantId, why)) return std::nullopt;
    return a;
}

// The closing newline is white space to the parser, so the text of a parsed assignment reads back
// as an equal one.
std::string AbAssignment::ToJson() const {
    return nlohmann::json{{"abTestId", abTestId}, {"abVariantId", abVariantId}}.dump() + "\n";
}

}  // namespace sdk
