// The objects of a binary-formatter stream as our reader gives them: every object under its id,
// members and array items as values that are null, an Int32 or a reference to another object's
// id. Objects written inline (boxed value types, strings) are entered under their own ids too, so
// a reader of the graph follows one kind of link only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/serialization/NrbfRecords.h"

namespace engine {

struct NrbfRef {
    std::int32_t id = 0;
    bool operator==(const NrbfRef&) const = default;
};

using NrbfValue = std::variant<std::monostate, std::int32_t, NrbfRef>;

// The declared type of a member or of an array's items. Class names are as written; a system
// class has library id 0.
struct NrbfType {
    nrbf::BinaryType kind = nrbf::BinaryType::Primitive;
    std::string className;
    std::int32_t libraryId = 0;
    bool operator==(const NrbfType&) const = default;
};

struct NrbfMember {
    std::string name;
    NrbfType type;
};

// A class's name and members, written once with its first object and shared by later ones.
struct NrbfLayout {
    std::string name;
    std::int32_t libraryId = 0;  // 0: a class of the core library
    std::vector<NrbfMember> members;

    // The index of the member of that name, or -1.
    int MemberIndex(std::string_view member) const;
};

struct NrbfClassObject {
    std::shared_ptr<const NrbfLayout> layout;
    std::vector<NrbfValue> values;  // in the order of layout->members
};

struct NrbfStringObject {
    std::string text;
};

struct NrbfArrayObject {
    NrbfType itemType;
    std::vector<NrbfValue> items;
};

using NrbfObject = std::variant<NrbfClassObject, NrbfStringObject, NrbfArrayObject>;

struct NrbfGraph {
    std::int32_t rootId = 0;
    std::map<std::int32_t, std::string> libraries;
    std::map<std::int32_t, NrbfObject> objects;
};

}  // namespace engine
