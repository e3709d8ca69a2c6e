/*
 * Serialize turns a costume list into the object stream in one forward pass. Check refuses an
 * unfit list before a byte is produced; then come the header, the library, the list object, its
 * array and, last, the records that the array refers to. The array can only name records by
 * number, so their ids are handed out while it is written and looked up again when the records
 * follow. The layout helpers declare the fields, and Serialize must write the values in exactly
 * that order.
 */
#include "meta/costumes/CostumeFileWriter.h"

#include <map>
#include <string>

#include "meta/costumes/CostumeFileError.h"
#include "meta/costumes/CostumeFileFormat.h"
#include "platform/serialization/ByteReader.h"
#include "platform/serialization/NrbfWriter.h"

namespace {

using engine::NrbfLayout;
using engine::NrbfType;
using engine::nrbf::BinaryType;
namespace format = CostumeFileFormat;

// Ids as the .NET writer hands them out: one counter, in the order objects are reached; the
// library takes the number after the root, value types (the slot enum) take negative numbers.
constexpr std::int32_t kListId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kArrayId = 3;

// Ties the named class to kLibraryId, so the Library record has to be written before a layout that
// uses it.
NrbfType ClassType(std::string_view name) { return {BinaryType::Class, std::string(name), kLibraryId}; }

// The 0 leaves the list class itself outside the library, while its item array type is tied to it.
// Serialize writes the values in this order: array reference, count, version.
NrbfLayout ListLayout() {
    return {std::string(format::kListClass),
            0,
            {{std::string(format::kItems), ClassType(format::kArrayClass)},
             {std::string(format::kSize), {BinaryType::Primitive, {}, 0}},
             {std::string(format::kVersion), {BinaryType::Primitive, {}, 0}}}};
}

// The slot object comes first and the id text second, the order in which the record loop writes
// them.
NrbfLayout RecordLayout() {
    return {std::string(format::kRecordClass),
            kLibraryId,
            {{std::string(format::kSlotId), ClassType(format::kSlotClass)},
             {std::string(format::kSlotItem), {BinaryType::String, {}, 0}}}};
}

// A slot is an object with a single number in it, which is the Int32 written after the slot's
// class record.
NrbfLayout SlotLayout() {
    return {std::string(format::kSlotClass), kLibraryId, {{std::string(format::kEnumValue), {BinaryType::Primitive, {}, 0}}}};
}

// The count is bounded first because the default capacity is computed from it and returned as 32
// bits.
void Check(const CostumeList& list) {
    auto count = list.records.size();
    if (count > static_cast<std::size_t>(format::kMaxCapacity))
        throw CostumeFileError("cannot write " + std::to_string(count) + " records: at most " +
                               std::to_string(format::kMaxCapacity) + " fit a costume file");
    auto capacity = list.EffectiveCapacity();
    // A negative capacity fails here too, since the count is never below 0. The test covers a
    // derived capacity as well as a stored one.
    if (capacity < static_cast<std::int64_t>(count) || capacity > format::kMaxCapacity)
        throw CostumeFileError("cannot write a capacity of " + std::to_string(capacity) + " for " +
                               std::to_string(count) + " records (it must be between the count and " +
                               std::to_string(format::kMaxCapacity) + ")");
    for (std::size_t i = 0; i < count; ++i) {
        const auto& record = list.records[i];
        // A null record and a null id have no text to test; both are written as nulls.
        if (!record || !record->id) continue;
        // The bound counts bytes, so an id with non-ASCII letters reaches it with fewer
        // characters.
        if (record->id->size() > format::kMaxIdBytes)
            throw CostumeFileError("cannot write record " + std::to_string(i) + ": its id is longer than " +
                                   std::to_string(format::kMaxIdBytes) + " bytes");
        if (!engine::IsUtf8(*record->id))
            throw CostumeFileError("cannot write record " + std::to_string(i) + ": its id is not UTF-8");
    }
}

}  // namespace

std::vector<std::uint8_t> CostumeFileWriter::Serialize(const CostumeList& list) {
    Check(list);
    engine::NrbfWriter out;
    out.Header(kListId);
    out.Library(kLibraryId, format::kLibrary);
    out.ClassWithLayout(kListId, ListLayout());
    out.Reference(kArrayId);
    // The cast cannot wrap: Check has shown that the count is at most the capacity, itself a
    // 32-bit number.
    out.Int32(static_cast<std::int32_t>(list.records.size()));
    out.Int32(list.EffectiveVersion());

    auto capacity = list.EffectiveCapacity();
    // The array is as long as the capacity, not the count, so the unused tail has to be filled
    // with nulls below.
    out.ArrayHeader(kArrayId, capacity, ClassType(format::kRecordClass));
    std::int32_t next = kArrayId + 1;
    std::vector<std::int32_t> recordIds;
    std::int32_t nulls = 0;
    // Nulls are gathered into runs and written before the next reference. With records A, null, B
    // and capacity 4 the calls are Nulls(0), Reference(4), Nulls(1), Reference(5), and Nulls(1)
    // after the loop.
    for (std::int32_t i = 0; i < capacity; ++i) {
        auto index = static_cast<std::size_t>(i);
        if (index >= list.records.size() || !list.records[index]) {
            ++nulls;
            continue;
        }
        out.Nulls(nulls);
        nulls = 0;
        recordIds.push_back(next);
        out.Reference(next++);
    }
    out.Nulls(nulls);

    // The records follow the array in its order; the first of each class carries the layout.
    std::int32_t firstRecordId = 0, firstSlotId = 0;
    // Maps an id's text to the number of the first string object that holds it.
    std::map<std::string, std::int32_t, std::less<>> written;
    // Counts non-null records only, matching how recordIds was filled; the index in the list would
    // drift after a null.
    std::size_t nth = 0;
    for (const auto& record : list.records) {
        if (!record) continue;
        std::int32_t id = recordIds[nth++];
        // 0 can stand for "none yet" because record ids start at 4 and slot ids are negative.
        if (!firstRecordId) {
            firstRecordId = id;
            out.ClassWithLayout(id, RecordLayout());
        } else {
            out.ClassWithId(id, firstRecordId);
        }
        // Slots draw on the same counter with the sign turned. Two records take 4 and 5 in the
        // array, so the first slot is -6 and its string 7, the second slot -8 and its string 9.
        std::int32_t slotId = -next++;
        if (!firstSlotId) {
            firstSlotId = slotId;
            out.ClassWithLayout(slotId, SlotLayout());
        } else {
            out.ClassWithId(slotId, firstSlotId);
        }
        out.Int32(record->slot);
        // A null id uses up no number. With shareEqualIds set, a repeated text becomes a reference
        // and uses none either: in the example above the second record would refer back to 7.
        if (!record->id) {
            out.Null();
        } else if (auto shared = written.find(*record->id); list.shareEqualIds && shared != written.end()) {
            out.Reference(shared->second);
        } else {
            // Stored before the increment on the next line, so the map holds the very number the
            // string gets. For a text already present emplace changes nothing and the first number
            // stays.
            written.emplace(*record->id, next);
            out.String(next++, *record->id);
        }
    }
    out.MessageEnd();
    auto bytes = out.Take();
    // The size is known only once the stream is complete; throwing here means the caller never
    // receives bytes the reader would refuse.
    if (bytes.size() > format::kMaxFileBytes)
        throw CostumeFileError("cannot write a costume file of " + std::to_string(bytes.size()) + " bytes: at most " +
                               std::to_string(format::kMaxFileBytes) + " are read back");
    return bytes;
}
