/*
 * Reads manifest.json strictly into a Manifest and writes one back. Parse limits the text's size,
 * checks depth and repeated keys while the JSON is being read, then goes through key sets, types,
 * ranges and paths; the first thing wrong ends in Refuse, which throws. Entries does this for both
 * lists with different limits. Write makes none of these checks, so a caller who fills a Manifest
 * by hand has to put its text through Parse, as PackageBuilder::Build does.
 */
#include "platform/content/Manifest.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <set>

#include "platform/content/PackageFormatError.h"
#include "platform/net/PlainName.h"

namespace engine::content {

namespace {
using json = nlohmann::json;

[[noreturn]] void Refuse(const std::string& what) { throw PackageFormatError("manifest.json: " + what); }

// Two passes: the first finds keys that are not in the list, the second finds listed keys that are
// absent. The code after it can then index the object by these keys without testing for them.
void OnlyKeys(const json& object, std::initializer_list<std::string_view> keys, const std::string& where) {
    if (!object.is_object()) Refuse(where + " is not an object");
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (auto k : keys) known = known || key == k;
        if (!known) Refuse(where + " has an unknown key \"" + key + "\"");
    }
    for (auto k : keys)
        if (!object.contains(k)) Refuse(where + " lacks \"" + std::string(k) + "\"");
}

std::uint64_t Unsigned(const json& v, const std::string& where, std::uint64_t max) {
    // The JSON parser stores whole numbers from 0 up as unsigned, so -1, 1.0 and 1e3 all stop
    // here.
    if (!v.is_number_unsigned()) Refuse(where + " is not a whole number of at least 0");
    auto n = v.get<std::uint64_t>();
    if (n > max) Refuse(where + " is above " + std::to_string(max));
    return n;
}

std::vector<ManifestEntry> Entries(const json& list, const std::string& where, std::size_t maxCount,
                                   std::uint64_t maxSize) {
    if (!list.is_array()) Refuse(where + " is not a list");
    if (list.size() > maxCount) Refuse(where + " has more than " + std::to_string(maxCount) + " entries");
    std::vector<ManifestEntry> out;
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string at = where + "[" + std::to_string(i) + "]";
        OnlyKeys(list[i], {"path", "size", "sha256"}, at);
        const json& p = list[i]["path"];
        const json& h = list[i]["sha256"];
        if (!p.is_string() || !IsPlainPath(p.get_ref<const std::string&>())) Refuse(at + ".path is not a plain relative path");
        if (!h.is_string() || !IsSha256Hex(h.get_ref<const std::string&>())) Refuse(at + ".sha256 is not 64 lower-case hex digits");
        ManifestEntry e{p.get<std::string>(), Unsigned(list[i]["size"], at + ".size", maxSize), h.get<std::string>()};
        if (!seen.insert(e.path).second) Refuse(at + ".path \"" + e.path + "\" appears twice");
        out.push_back(std::move(e));
    }
    return out;
}
}  // namespace

bool IsPlainPath(std::string_view path, std::size_t maxLength) {
    if (path.empty() || path.size() > maxLength) return false;
    std::size_t start = 0;
    // The end itself is a valid start: "a/b" gives "a" and "b", while "a/" gives "a" and an empty
    // piece at 2, which is judged like the others.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (!engine::net::IsPlainName(path.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

bool IsSha256Hex(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

Manifest Manifest::Parse(std::string_view text) {
    if (text.size() > kMaxBytes) Refuse("larger than " + std::to_string(kMaxBytes) + " bytes");
    // Depth is bounded while parsing, so no nesting can exhaust the stack.
    constexpr int kMaxDepth = 4;
    // A key given twice would let two readers of one signed text see two manifests.
    std::vector<std::set<std::string>> keys;
    json root = json::parse(
        text,
        [&keys](int depth, json::parse_event_t event, json& parsed) {
            // The root object starts at depth 0, a list at 1, an entry at 2 and its keys and
            // values at 3, so a well-formed manifest stays under the limit. Refuse throws straight
            // out of the parser from here.
            if (depth > kMaxDepth) Refuse("nested too deeply");
            if (event == json::parse_event_t::object_start) keys.emplace_back();
            if (event == json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
            // keys.back() belongs to the innermost open object, so "path" may come once in each
            // entry but not twice in one.
            if (event == json::parse_event_t::key && !keys.empty() && !keys.back().insert(parsed.get<std::string>()).second)
                Refuse("the key \"" + parsed.get<std::string>() + "\" appears twice in one object");
            return true;
        },
        false);
    if (root.is_discarded()) Refuse("not valid JSON");
    OnlyKeys(root, {"version", "minBuild", "releaseNotes", "archives", "files"}, "the manifest");
    Manifest m;
    m.version = Unsigned(root["version"], "version", std::numeric_limits<std::int64_t>::max());
    if (m.version == 0) Refuse("version is 0");
    const json& b = root["minBuild"];
    if (!b.is_number_integer()) Refuse("minBuild is not a whole number");
    // An unsigned value above the signed 64-bit range turns negative here, 18446744073709551615
    // into -1 for example, and the test below refuses it.
    m.minBuild = b.get<std::int64_t>();
    if (m.minBuild < 0 || m.minBuild > std::numeric_limits<std::int32_t>::max()) Refuse("minBuild is out of range");
    const json& notes = root["releaseNotes"];
    if (!notes.is_string()) Refuse("releaseNotes is not text");
    m.releaseNotes = notes.get<std::string>();
    if (m.releaseNotes.size() > kMaxNotes) Refuse("releaseNotes is longer than " + std::to_string(kMaxNotes) + " bytes");
    m.archives = Entries(root["archives"], "archives", kMaxArchives, kMaxArchiveBytes);
    if (m.archives.empty()) Refuse("archives is empty");
    // Archives lie in one folder with manifest.json and manifest.sig, so a name such as
    // "manifest.sig" would collide with them.
    for (const auto& a : m.archives)
        if (a.path.find('/') != std::string::npos || a.path.starts_with("manifest."))
            Refuse("archive \"" + a.path + "\" is not a plain file name beside the manifest");
    m.files = Entries(root["files"], "files", kMaxFiles, kMaxFileBytes);
    for (const auto& f : m.files)
        if (f.path == "version") Refuse("files may not hold \"version\": the installer writes it");
    return m;
}

std::string Manifest::Write() const {
    auto list = [](const std::vector<ManifestEntry>& entries) {
        json out = json::array();
        for (const auto& e : entries) out.push_back({{"path", e.path}, {"size", e.size}, {"sha256", e.sha256}});
        return out;
    };
    json root = {{"version", version}, {"minBuild", minBuild}, {"releaseNotes", releaseNotes},
                 {"archives", list(archives)}, {"files", list(files)}};
    // The signature covers these exact bytes, so a signed text has to be kept as it is and not
    // written anew. dump throws when a string is not valid UTF-8.
    return root.dump(2) + "\n";
}

std::uint64_t Manifest::ArchiveBytes() const {
    // After Parse the sum can't overflow: at most 64 archives of 2^30 bytes give 2^36.
    std::uint64_t total = 0;
    for (const auto& a : archives) total += a.size;
    return total;
}

// The pointer goes into files and holds until that vector changes.
const ManifestEntry* Manifest::FindFile(std::string_view path) const {
    for (const auto& f : files)
        if (f.path == path) return &f;
    return nullptr;
}

}  // namespace engine::content
