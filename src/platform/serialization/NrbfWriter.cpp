/*
 * Writes the stream record by record, in the field order that NrbfReader expects. The caller sets
 * the order of records: Header first, a Library before any class that names it, ClassWithLayout
 * before a ClassWithId that points to it, and MessageEnd last. Member values and array items are
 * the caller's to write after their header.
 */
#include "platform/serialization/NrbfWriter.h"

namespace engine {

using nrbf::BinaryType;
using nrbf::RecordType;

void NrbfWriter::Header(std::int32_t rootId) {
    Record(RecordType::SerializedStreamHeader);
    out_.I32(rootId);
    // The reader skips this header id; the 1 and 0 after it are the format version it insists on.
    out_.I32(-1);
    out_.I32(1);
    out_.I32(0);
}

void NrbfWriter::Library(std::int32_t id, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    out_.I32(id);
    out_.LengthPrefixedString(name);
}

// The counterpart of ReadTypeInfo: the kind byte itself is written by the caller, and a string
// needs nothing more.
void NrbfWriter::TypeInfo(const NrbfType& type) {
    switch (type.kind) {
        case BinaryType::Primitive: out_.U8(nrbf::kPrimitiveInt32); break;
        case BinaryType::String: break;
        case BinaryType::SystemClass: out_.LengthPrefixedString(type.className); break;
        case BinaryType::Class:
            out_.LengthPrefixedString(type.className);
            out_.I32(type.libraryId);
            break;
    }
}

void NrbfWriter::ClassWithLayout(std::int32_t id, const NrbfLayout& layout) {
    // Library id 0 selects the system record, which has no library id at its end.
    bool system = layout.libraryId == 0;
    Record(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    out_.I32(id);
    out_.LengthPrefixedString(layout.name);
    out_.I32(static_cast<std::int32_t>(layout.members.size()));
    for (const auto& member : layout.members) out_.LengthPrefixedString(member.name);
    // Names, kinds and extra type data go out as three separate runs, not member by member,
    // because the reader takes them that way.
    for (const auto& member : layout.members) out_.U8(static_cast<std::uint8_t>(member.type.kind));
    for (const auto& member : layout.members) TypeInfo(member.type);
    if (!system) out_.I32(layout.libraryId);
}

void NrbfWriter::ClassWithId(std::int32_t id, std::int32_t metadataId) {
    Record(RecordType::ClassWithId);
    out_.I32(id);
    out_.I32(metadataId);
}

void NrbfWriter::String(std::int32_t id, std::string_view text) {
    Record(RecordType::BinaryObjectString);
    out_.I32(id);
    out_.LengthPrefixedString(text);
}

void NrbfWriter::Reference(std::int32_t id) {
    Record(RecordType::MemberReference);
    out_.I32(id);
}

void NrbfWriter::Null() { Record(RecordType::ObjectNull); }

void NrbfWriter::Nulls(std::int32_t count) {
    // The reader refuses a run below 1, so an empty run writes no record.
    if (count <= 0) return;
    if (count == 1) {
        Null();
    } else if (count <= 255) {
        Record(RecordType::ObjectNullMultiple256);
        out_.U8(static_cast<std::uint8_t>(count));
    } else {
        Record(RecordType::ObjectNullMultiple);
        out_.I32(count);
    }
}

// Exactly length items must follow, where Nulls(5) counts as five of them. The 1 before the length
// is the rank.
void NrbfWriter::ArrayHeader(std::int32_t id, std::int32_t length, const NrbfType& itemType) {
    Record(RecordType::BinaryArray);
    out_.I32(id);
    out_.U8(nrbf::kArraySingle);
    out_.I32(1);
    out_.I32(length);
    out_.U8(static_cast<std::uint8_t>(itemType.kind));
    TypeInfo(itemType);
}

void NrbfWriter::MessageEnd() { Record(RecordType::MessageEnd); }

}  // namespace engine
