/*
 * Parses the release list's JSON text into checked Release values and looks one up by version.
 * Read works from the outside in: size, syntax, top-level members, then each release in file
 * order. The first problem throws through Refuse, so a caller gets the full list or none of it.
 * OnlyMembers and Whole do the repeated checks and are handed the path that goes before their
 * message.
 */
#include "levels/source/ReleaseList.h"

#include <nlohmann/json.hpp>

#include "platform/scene/ContentJson.h"

namespace levelsource {

namespace {
using nlohmann::json;

// An empty where stands for the document as a whole, and the message then carries no path.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw ReleaseListError(where.empty() ? what : where + ": " + what);
}

void OnlyMembers(const json& j, const std::string& where, std::initializer_list<std::string_view> known) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (auto k : known) ok = ok || it.key() == k;
        if (!ok) Refuse(where.empty() ? it.key() : where + "." + it.key(), "unknown member");
    }
}

// Both bounds are included. A number written as 3.0 is a floating-point value to the JSON library
// and is refused.
std::int64_t Whole(const json& j, const std::string& where, std::int64_t lo, std::int64_t hi) {
    if (!j.is_number_integer() && !j.is_number_unsigned()) Refuse(where, "not a whole number");
    // This comes before the signed conversion, where a huge value would wrap: 18446744073709551615
    // would become -1. The cast of hi relies on hi not being negative.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(hi))
        Refuse(where, "above " + std::to_string(hi));
    std::int64_t v = j.get<std::int64_t>();
    if (v < lo || v > hi) Refuse(where, "not within " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}
}  // namespace

ReleaseList ReleaseList::Read(std::string_view text) {
    if (text.size() > kMaxBytes) Refuse("", "larger than " + std::to_string(kMaxBytes) + " bytes");
    // The content files' parser: bounded nesting, lengths and numbers, a line in its refusals.
    engine::ContentProblem problem;
    auto parsed = engine::ParseContentJson(text, problem);
    if (!parsed) Refuse(problem.where, problem.message);
    const json& doc = *parsed;
    if (!doc.is_object()) Refuse("", "not a JSON object");
    OnlyMembers(doc, "", {"comment", "releases"});
    // The check must precede the lookup, because operator[] on a const json has no defined result
    // for an absent key.
    if (!doc.contains("releases")) Refuse("releases", "missing");
    const json& list = doc["releases"];
    if (!list.is_array() || list.empty()) Refuse("releases", "not a list of releases");
    if (list.size() > kMaxReleases) Refuse("releases", "more than " + std::to_string(kMaxReleases) + " releases");
    ReleaseList out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "releases[" + std::to_string(i) + "]";
        const json& r = list[i];
        if (!r.is_object()) Refuse(where, "not an object");
        OnlyMembers(r, where, {"version", "levels", "notes"});
        for (auto member : {"version", "levels"})
            if (!r.contains(member)) Refuse(where + "." + member, "missing");
        Release release;
        release.version = static_cast<std::uint64_t>(Whole(r["version"], where + ".version", 1, kMaxVersion));
        // Versions rise strictly, so a repeat is refused too: after 3, another 3 fails and 5
        // passes. This keeps each version unique for Find.
        if (!out.releases_.empty() && release.version <= out.releases_.back().version)
            Refuse(where + ".version", "not above the version before it");
        const json& levels = r["levels"];
        if (!levels.is_array() || levels.size() != 2) Refuse(where + ".levels", "not [first, last]");
        release.firstLevel = static_cast<int>(Whole(levels[0], where + ".levels[0]", 1, kMaxLevel));
        release.lastLevel = static_cast<int>(Whole(levels[1], where + ".levels[1]", 1, kMaxLevel));
        // Equal ends are allowed: [5, 5] is a release of one level.
        if (release.lastLevel < release.firstLevel) Refuse(where + ".levels", "the last level comes before the first");
        if (r.contains("notes")) {
            if (!r["notes"].is_string()) Refuse(where + ".notes", "not a text");
            release.notes = r["notes"].get<std::string>();
            if (release.notes.size() > kMaxNotes) Refuse(where + ".notes", "longer than " + std::to_string(kMaxNotes) + " bytes");
        }
        out.releases_.push_back(std::move(release));
    }
    return out;
}

// Walks the list in order and returns a copy, which stays valid after the list is gone; an
// unlisted version gives nullopt.
std::optional<Release> ReleaseList::Find(std::uint64_t version) const {
    for (const auto& r : releases_)
        if (r.version == version) return r;
    return std::nullopt;
}

}  // namespace levelsource
