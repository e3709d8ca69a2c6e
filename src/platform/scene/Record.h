// Designer data kept as its own resource file rather than as a component of a template: a record
// type names itself in the file ("record": "TypeName") and other records and components refer to
// it as {"asset": "Path/Of/It"}. Records are loaded once and live as long as their resources.
#pragma once

#include <string>

namespace engine {

class Record {
public:
    virtual ~Record() = default;
    // The resource path it was loaded from.
    const std::string& path() const { return path_; }

private:
    friend class Records;
    std::string path_;
};

// A non-owning reference to a loaded record: records may refer to each other in circles, which
// shared ownership would never free.
template <class T>
class RecordRef {
public:
    RecordRef() = default;
    RecordRef(const T* record) : record_(record) {}  // NOLINT: a record reference is its record
    const T* get() const { return record_; }
    const T* operator->() const { return record_; }
    const T& operator*() const { return *record_; }
    explicit operator bool() const { return record_ != nullptr; }
    bool operator==(const RecordRef&) const = default;

private:
    const T* record_ = nullptr;
};

}  // namespace engine
