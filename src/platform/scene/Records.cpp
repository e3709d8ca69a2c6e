/*
 * Loads designer records from JSON files, keeps one instance per path and hands out bare pointers
 * to it. LoadErased does the work behind the typed templates of the header: it checks the outer
 * members, stores the new record and then runs the reader, whose record references come back into
 * LoadErased for further files. The depth count and the list of begun paths span that recursion,
 * so the outermost call can drop the whole group on failure.
 */
#include "platform/scene/Records.h"

#include "platform/scene/ContentJson.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Resources.h"

namespace engine {

namespace detail {
Records& CurrentRecords() { return Resources::Current().records(); }
}  // namespace detail

namespace {

// Within the bounds every content file keeps: size, nesting, list lengths, texts.
json ParseRecordFile(const std::string& text, const std::string& file) {
    ContentProblem problem;
    problem.file = file;
    auto doc = ParseContentJson(text, problem);
    if (!doc) throw ContentError(problem.Line());
    if (!doc->is_object()) throw ContentError(file + ": expected a JSON object");
    return std::move(*doc);
}

}  // namespace

Records::~Records() = default;

const Record* Records::LoadErased(std::string_view path, std::string_view type, const Factory& make,
                                  const Reader& read) {
    const std::string file = std::string(path) + ".json";
    // This also finds a record still being read further up the call stack, whose fields may not be
    // filled yet. The type must match because Load<T> casts the result without a check.
    if (auto it = loaded_.find(path); it != loaded_.end()) {
        if (auto t = typeOf_.find(path); t->second != type)
            throw ContentError(file + ": is a " + t->second + " record, not a " + std::string(type));
        return it->second.get();
    }
    auto text = resources_.ReadText(path);
    if (!text) return nullptr;
    // Counts the loads already under way: 32 files may nest and the next throws. Kept records
    // returned above cost no depth.
    if (depth_ >= kMaxDepth)
        throw ContentError(file + ": records refer on deeper than " + std::to_string(kMaxDepth) + " files");
    json doc = ParseRecordFile(*text, file);
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "record" && it.key() != "fields" && it.key() != "comment")
            throw ContentError(file + ": unknown member " + it.key());
    auto kind = doc.find("record");
    if (kind == doc.end() || !kind->is_string()) throw ContentError(file + ": names no record type");
    if (kind->get_ref<const std::string&>() != type)
        throw ContentError(file + ": is a " + kind->get<std::string>() + " record, not a " + std::string(type));
    static const json kNoFields = json::object();
    auto fields = doc.find("fields");
    const json& values = fields == doc.end() ? kNoFields : *fields;

    // Kept before its fields are read, so that a reference back to it while they are finds it.
    auto record = make();
    record->path_ = std::string(path);
    Record* raw = record.get();
    loaded_.emplace(std::string(path), std::move(record));
    typeOf_.emplace(std::string(path), std::string(type));
    loading_.push_back(std::string(path));
    ++depth_;
    try {
        LoadContext ctx(&resources_);
        try {
            read(*raw, values, ctx);
        } catch (const FieldError& e) {
            throw ContentError(file + ": " + e.what());
        }
    } catch (...) {
        --depth_;
        // Records of this load may already point at the one that failed: none of them is kept.
        if (depth_ == 0) {
            // With A referring to B and B to C, a failure in C takes the depth from 3 to 0 on its
            // way up, and A's call erases all three. Records kept by earlier loads are not listed
            // and stay.
            for (auto& begun : loading_) {
                if (auto it = loaded_.find(begun); it != loaded_.end()) loaded_.erase(it);
                if (auto it = typeOf_.find(begun); it != typeOf_.end()) typeOf_.erase(it);
            }
            loading_.clear();
        }
        throw;
    }
    --depth_;
    // A finished inner record stays listed until the outermost load succeeds, since that one may
    // still fail.
    if (depth_ == 0) loading_.clear();
    return raw;
}

std::vector<std::string> Records::FilesIn(std::string_view folder) const { return resources_.List(folder); }

bool Records::IsRecordOf(const std::string& path, std::string_view type) const {
    auto text = resources_.ReadText(path);
    if (!text) return false;
    json doc = ParseRecordFile(*text, path + ".json");
    auto kind = doc.find("record");
    return kind != doc.end() && kind->is_string() && kind->get_ref<const std::string&>() == type;
}

// A file that does not parse throws and ends the whole listing; LoadEach avoids that by testing
// each file inside its own try.
std::vector<std::string> Records::RecordsIn(std::string_view folder, std::string_view type) const {
    std::vector<std::string> out;
    for (auto& path : resources_.List(folder))
        if (IsRecordOf(path, type)) out.push_back(path);
    return out;
}

}  // namespace engine
