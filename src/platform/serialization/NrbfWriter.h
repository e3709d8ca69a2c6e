// Writes the records of a binary-formatter (MS-NRBF) stream, one call a record, in the forms the
// .NET writer uses. The caller chooses the ids and the order, which is where a writer's identity
// shows (which objects are shared, what number each gets).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/serialization/ByteWriter.h"
#include "platform/serialization/NrbfGraph.h"

namespace engine {

class NrbfWriter {
public:
    void Header(std::int32_t rootId);
    void Library(std::int32_t id, std::string_view name);
    // The first object of a class, with its layout: a system-class record when the layout's
    // library id is 0. Its member values follow, written by the caller.
    void ClassWithLayout(std::int32_t id, const NrbfLayout& layout);
    // A later object of a class already described by object metadataId.
    void ClassWithId(std::int32_t id, std::int32_t metadataId);
    void Int32(std::int32_t value) { out_.I32(value); }
    void String(std::int32_t id, std::string_view text);
    void Reference(std::int32_t id);
    void Null();
    // A run of null array items in the shortest record for its length.
    void Nulls(std::int32_t count);
    // A single-dimension array of length items; the items follow, written by the caller.
    void ArrayHeader(std::int32_t id, std::int32_t length, const NrbfType& itemType);
    void MessageEnd();

    std::vector<std::uint8_t> Take() { return out_.Take(); }

private:
    void Record(nrbf::RecordType type) { out_.U8(static_cast<std::uint8_t>(type)); }
    void TypeInfo(const NrbfType& type);

    ByteWriter out_;
};

}  // namespace engine
