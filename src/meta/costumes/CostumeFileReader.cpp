/*
 * Turns the bytes of a costume file into a CostumeList in two stages. NrbfReader first decodes
 * them into a graph of objects linked by id, within the limits Parse sets; Mapper then walks that
 * graph from the root list to its array, its records and their slots and strings. At each class
 * instance the class name, library and members are checked before a value is read, since the
 * accessors at the end of Mapper rely on those checks. Any mismatch throws CostumeFileError, so no
 * partial list comes out.
 */
#include "meta/costumes/CostumeFileReader.h"

#include <map>
#include <string>

#include "meta/costumes/CostumeFileError.h"
#include "meta/costumes/CostumeFileFormat.h"
#include "platform/serialization/NrbfError.h"
#include "platform/serialization/NrbfReader.h"

namespace {

using engine::NrbfGraph;
using engine::NrbfLayout;
using engine::NrbfRef;
using engine::NrbfType;
using engine::NrbfValue;
using engine::nrbf::BinaryType;
namespace format = CostumeFileFormat;

[[noreturn]] void Fail(const std::string& problem) { throw CostumeFileError(problem); }

// The graph's objects reached from the root: the list, its array, its records, each checked for
// the class, members and library that the game's files use.
class Mapper {
public:
    explicit Mapper(const NrbfGraph& graph) : graph_(graph) {}

    CostumeList Map() {
        const auto& list = ClassAt(graph_.rootId, format::kListClass, "the root object");
        // Library id 0 stands for the core library, where the list type lives; the record and slot
        // classes must come from the game's library instead.
        if (list.layout->libraryId != 0) Fail("the root list is not a class of the core library");
        ExpectMembers(*list.layout, {{format::kItems, ClassType(format::kArrayClass)},
                                     {format::kSize, PrimitiveType()},
                                     {format::kVersion, PrimitiveType()}});
        auto size = Int(list, format::kSize);
        auto version = Int(list, format::kVersion);
        const auto* items = std::get_if<NrbfRef>(&Member(list, format::kItems));
        if (!items) Fail("the list has no internal array");
        const auto* array = std::get_if<engine::NrbfArrayObject>(&Object(items->id));
        if (!array) Fail("the list's _items is not an array");
        if (!IsOurs(array->itemType, format::kRecordClass))
            Fail("the list's array does not hold " + std::string(format::kRecordClass) + " records");
        // The cast cannot overflow, because Parse limits arrays to kMaxCapacity items.
        auto capacity = static_cast<std::int32_t>(array->items.size());
        // The array may be longer than the list it backs. With _size 3 and 4 array items, items 0
        // to 2 are read and item 3 is ignored; _size 5 with 4 items is refused.
        if (size < 0 || size > capacity)
            Fail("the list's _size " + std::to_string(size) + " is outside its array of " + std::to_string(capacity));

        CostumeList result;
        result.capacity = capacity;
        result.version = version;
        // Counts uses by the string's object id, not by its text. Two records that both refer to
        // string 7 give it 2 uses and set shareEqualIds; the same text stored twice, as strings 7
        // and 9, gives 1 use each and does not.
        std::map<std::int32_t, int> stringUses;
        for (std::int32_t i = 0; i < size; ++i) {
            const auto& item = array->items[static_cast<std::size_t>(i)];
            if (std::holds_alternative<std::monostate>(item)) {
                // A null item within _size still takes a place in the result, so the records after
                // it keep their index.
                result.records.emplace_back();
                continue;
            }
            const auto* ref = std::get_if<NrbfRef>(&item);
            if (!ref) Fail("array item " + std::to_string(i) + " is not a reference");
            result.records.push_back(Record(ref->id, i, stringUses));
        }
        for (const auto& [id, uses] : stringUses)
            if (uses > 1) result.shareEqualIds = true;
        return result;
    }

private:
    // The library of an expected class type is checked by name (IsOurs), not by this id.
    static NrbfType ClassType(std::string_view name) { return {BinaryType::Class, std::string(name), 0}; }
    static NrbfType PrimitiveType() { return {BinaryType::Primitive, {}, 0}; }
    static NrbfType StringType() { return {BinaryType::String, {}, 0}; }

    // Reads one record and adds its string, if it has one, to stringUses. The index serves only
    // the messages, while the id finds the object.
    CostumeRecord Record(std::int32_t id, std::int32_t index, std::map<std::int32_t, int>& stringUses) {
        std::string what = "record " + std::to_string(index);
        const auto& record = ClassAt(id, format::kRecordClass, what);
        ExpectLibrary(*record.layout);
        ExpectMembers(*record.layout, {{format::kSlotId, ClassType(format::kSlotClass)}, {format::kSlotItem, StringType()}});

        // The slot is not stored as a plain number but as an object of its own, whose single
        // member value__ holds the number.
        const auto* slotRef = std::get_if<NrbfRef>(&Member(record, format::kSlotId));
        if (!slotRef) Fail(what + " has no slot value");
        const auto& slot = ClassAt(slotRef->id, format::kSlotClass, what + "'s slot");
        ExpectLibrary(*slot.layout);
        ExpectMembers(*slot.layout, {{format::kEnumValue, PrimitiveType()}});

        // The id starts out absent and stays so for a null slotItem. That differs from an empty
        // string, which gives a present id with no text. The slot number is passed on as stored.
        CostumeRecord result{Int(slot, format::kEnumValue), std::nullopt};
        const auto& item = Member(record, format::kSlotItem);
        if (const auto* itemRef = std::get_if<NrbfRef>(&item)) {
            const auto* text = std::get_if<engine::NrbfStringObject>(&Object(itemRef->id));
            if (!text) Fail(what + "'s slotItem is not a string");
            result.id = text->text;
            ++stringUses[itemRef->id];
        } else if (!std::holds_alternative<std::monostate>(item)) {
            Fail(what + "'s slotItem is not a string");
        }
        return result;
    }

    const engine::NrbfObject& Object(std::int32_t id) const {
        // The reader has checked every reference; this guards the root id and our own walk.
        auto found = graph_.objects.find(id);
        if (found == graph_.objects.end()) Fail("object " + std::to_string(id) + " is not in the file");
        return found->second;
    }

    // Compares the class name only; the caller checks the library, because the list and the game's
    // classes need different ones.
    const engine::NrbfClassObject& ClassAt(std::int32_t id, std::string_view name, const std::string& what) const {
        const auto* object = std::get_if<engine::NrbfClassObject>(&Object(id));
        if (!object) Fail(what + " is not a class instance");
        if (object->layout->name != name)
            Fail(what + " is a " + object->layout->name + ", not a " + std::string(name));
        return *object;
    }

    // The id is looked up in the file's own library table and the full library text compared,
    // version and culture included.
    void ExpectLibrary(const NrbfLayout& layout) const {
        auto library = graph_.libraries.find(layout.libraryId);
        if (library == graph_.libraries.end() || library->second != format::kLibrary)
            Fail("class " + layout.name + " does not come from " + std::string(format::kLibrary));
    }

    // Equal counts together with every expected name being found leave no room for an extra or
    // repeated member. The order of the members in the file does not matter.
    void ExpectMembers(const NrbfLayout& layout, std::initializer_list<std::pair<std::string_view, NrbfType>> expected) {
        if (layout.members.size() != expected.size())
            Fail("class " + layout.name + " has " + std::to_string(layout.members.size()) + " members, not " +
                 std::to_string(expected.size()));
        for (const auto& [name, type] : expected) {
            int index = layout.MemberIndex(name);
            if (index < 0) Fail("class " + layout.name + " has no member " + std::string(name));
            const auto& declared = layout.members[static_cast<std::size_t>(index)].type;
            bool matches = type.kind == BinaryType::Class ? IsOurs(declared, type.className) : declared == type;
            if (!matches) Fail("member " + std::string(name) + " of " + layout.name + " has the wrong type");
        }
    }

    // A class of the game's library; the file gives that library whatever id it likes.
    bool IsOurs(const NrbfType& type, std::string_view className) const {
        // The kind is tested along with the name, so a type of another kind never passes on its
        // name alone.
        if (type.kind != BinaryType::Class || type.className != className) return false;
        auto library = graph_.libraries.find(type.libraryId);
        return library != graph_.libraries.end() && library->second == format::kLibrary;
    }

    // Call this only after ExpectMembers has passed for the object's layout. MemberIndex is
    // negative for an unknown name, and the cast would turn that into a huge index. Values stand
    // at the same index as their members in the layout.
    static const NrbfValue& Member(const engine::NrbfClassObject& object, std::string_view name) {
        return object.values[static_cast<std::size_t>(object.layout->MemberIndex(name))];
    }

    static std::int32_t Int(const engine::NrbfClassObject& object, std::string_view name) {
        return std::get<std::int32_t>(Member(object, name));
    }

    // Held by reference, so the graph must outlive the Mapper.
    const NrbfGraph& graph_;
};

}  // namespace

CostumeList CostumeFileReader::Parse(std::span<const std::uint8_t> bytes) {
    engine::NrbfReader::Limits limits;
    limits.maxInputBytes = format::kMaxFileBytes;
    limits.maxStringBytes = format::kMaxIdBytes;
    // The limits come from the format's constants, so an oversized string or array is refused
    // while decoding, before Mapper sees it.
    limits.maxArrayLength = format::kMaxCapacity;
    limits.maxArrayItems = static_cast<std::size_t>(format::kMaxCapacity);
    try {
        // The temporary graph lives until the end of this full expression, long enough for Map.
        // The result keeps copies of the texts and nothing that points into the graph.
        return Mapper(engine::NrbfReader::Read(bytes, limits)).Map();
    } catch (const engine::NrbfError& e) {
        // Decoding errors change type here, so callers handle the same exception as for the
        // Mapper's own refusals.
        throw CostumeFileError(e.what());
    }
}
