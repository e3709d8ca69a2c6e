/*
 * Turns a costume list into JSON text that people can edit, and reads such text back. A missing
 * record is null in both directions, and so is a record's missing id, which keeps it distinct from
 * an empty one. Reading is strict and stops at the first problem with a ToolError; for a bad entry
 * it names the position, counted from 0.
 */
#include "costumes/CostumeListJson.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "ToolCommand.h"

namespace tool {

// Written by hand to keep one record to a line, with slot before id. Only the id goes through the
// JSON library, which escapes quotes and control characters and throws if the text is not valid
// UTF-8.
std::string CostumeListToJson(const CostumeList& list) {
    if (list.records.empty()) return "[]\n";
    std::string out = "[\n";
    for (std::size_t i = 0; i < list.records.size(); ++i) {
        const auto& record = list.records[i];
        out += "  ";
        if (!record)
            out += "null";
        else
            out += "{\"slot\": " + std::to_string(record->slot) +
                   ", \"id\": " + (record->id ? nlohmann::json(*record->id).dump() : std::string("null")) + "}";
        out += i + 1 < list.records.size() ? ",\n" : "\n";
    }
    return out + "]\n";
}

CostumeList CostumeListFromJson(std::string_view text) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ToolError(std::string("not JSON: ") + e.what());
    }
    if (!json.is_array()) throw ToolError("expected a list of records: [{\"slot\": N, \"id\": \"...\"}]");
    CostumeList list;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto& entry = json[i];
        std::string where = "entry " + std::to_string(i);
        if (entry.is_null()) {
            // Adds an empty record, so the entries after it keep their positions.
            list.records.emplace_back();
            continue;
        }
        // Two members with both names present leaves no room for a third, so a misspelt or extra
        // key is refused rather than dropped.
        if (!entry.is_object() || entry.size() != 2 || !entry.contains("slot") || !entry.contains("id"))
            throw ToolError(where + ": expected {\"slot\": N, \"id\": \"...\"} or null");
        const auto& slot = entry["slot"];
        // The unsigned test catches what the signed ones miss: 18446744073709551615 read as a
        // signed 64-bit number becomes -1, which lies within the range. A number with a fraction,
        // even 1.0, is not an integer here.
        if (!slot.is_number_integer() || slot.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            slot.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max() ||
            (slot.is_number_unsigned() && slot.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()))
            throw ToolError(where + ": slot must be a 32-bit integer");
        const auto& id = entry["id"];
        if (!id.is_string() && !id.is_null()) throw ToolError(where + ": id must be a text or null");
        CostumeRecord record{static_cast<std::int32_t>(slot.get<std::int64_t>()), std::nullopt};
        if (id.is_string()) record.id = id.get<std::string>();
        list.records.push_back(std::move(record));
    }
    return list;
}

}  // namespace tool
