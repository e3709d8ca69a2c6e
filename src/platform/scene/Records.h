// The record files of the resource roots, each loaded once by its path and kept with the
// resources. A record may refer to itself or to records that refer back to it.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Record.h"

namespace engine {

class Resources;

class Records {
public:
    // Records nested deeper than this while they load (A refers to B refers to C ...) are refused,
    // so that a long chain in content cannot exhaust the stack.
    static constexpr int kMaxDepth = 32;

    explicit Records(Resources& resources) : resources_(resources) {}
    ~Records();
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    // The record of type T at `path`; nullptr when there is no file there. A file that is not a
    // record of T's kind (T::kRecordType), has unknown or badly typed fields or refers to a
    // missing record throws ContentError naming the file, and nothing of that load is kept.
    template <class T>
    const T* Load(std::string_view path) {
        const Record* r = LoadErased(path, T::kRecordType, [] { return std::make_unique<T>(); },
                                     [](Record& record, const json& fields, LoadContext& ctx) {
                                         ReadDescribed(fields, static_cast<T&>(record), ctx);
                                     });
        return static_cast<const T*>(r);
    }

    // Every record of type T directly under `folder`, in the order of their paths. Files of other
    // kinds there (templates, other records) are passed over.
    template <class T>
    std::vector<const T*> LoadAll(std::string_view folder) {
        std::vector<const T*> out;
        for (auto& path : RecordsIn(folder, T::kRecordType))
            if (const T* r = Load<T>(path)) out.push_back(r);
        return out;
    }

    // As LoadAll, but a file that cannot be read or loaded is handed to `failed` (its path and
    // what is wrong) and the files after it are still loaded: a checker tells each bad one.
    template <class T>
    std::vector<const T*> LoadEach(std::string_view folder,
                                   const std::function<void(const std::string& path, const std::exception& error)>& failed) {
        std::vector<const T*> out;
        for (auto& path : FilesIn(folder)) {
            try {
                if (!IsRecordOf(path, T::kRecordType)) continue;
                if (const T* r = Load<T>(path)) out.push_back(r);
            } catch (const std::exception& error) {
                failed(path, error);
            }
        }
        return out;
    }

private:
    using Factory = std::function<std::unique_ptr<Record>()>;
    using Reader = std::function<void(Record&, const json&, LoadContext&)>;
    const Record* LoadErased(std::string_view path, std::string_view type, const Factory& make, const Reader& read);
    std::vector<std::string> RecordsIn(std::string_view folder, std::string_view type) const;
    std::vector<std::string> FilesIn(std::string_view folder) const;
    // Whether the file at `path` is a record of `type`; throws ContentError when it cannot be parsed.
    bool IsRecordOf(const std::string& path, std::string_view type) const;

    Resources& resources_;
    std::map<std::string, std::unique_ptr<Record>, std::less<>> loaded_;
    std::map<std::string, std::string, std::less<>> typeOf_;
    // The paths begun by the load under way, outermost first: dropped together when it fails.
    std::vector<std::string> loading_;
    int depth_ = 0;
};

// A record reference in a file: {"asset": "Path"} or null.
template <class T>
    requires std::is_base_of_v<Record, T>
struct FieldCodec<RecordRef<T>> {
    static void Read(const json& j, RecordRef<T>& v, LoadContext& ctx);
    static json Write(const RecordRef<T>& v, SaveContext&) {
        if (!v) return nullptr;
        return json{{"asset", v->path()}};
    }
};

namespace detail {
// The records of the resources being read from (the current ones).
Records& CurrentRecords();
}  // namespace detail

template <class T>
    requires std::is_base_of_v<Record, T>
void FieldCodec<RecordRef<T>>::Read(const json& j, RecordRef<T>& v, LoadContext&) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
        detail::ThrowKind("{\"asset\": path} or null", j);
    const std::string& path = j["asset"].get_ref<const std::string&>();
    const T* record = detail::CurrentRecords().template Load<T>(path);
    if (!record) throw FieldError("no record at " + path);
    v = record;
}

}  // namespace engine
