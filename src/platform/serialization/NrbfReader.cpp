/*
 * Parses a stream in one forward pass and hands back its object graph, or throws at the first
 * thing it refuses. Run reads the header and then dispatches on one record-type byte at a time;
 * class records recurse through ReadMemberValue for objects written inside members. Each finished
 * object goes into the graph through Enter, while class layouts are kept aside for later objects
 * of the same class. References may point forward, so they are only collected during the pass and
 * checked by Finish once the end record is met.
 */
#include "platform/serialization/NrbfReader.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/serialization/ByteReader.h"
#include "platform/serialization/NrbfError.h"

namespace engine {
namespace {

using nrbf::BinaryType;
using nrbf::RecordType;

std::string Hex(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", byte);
    return text;
}

std::string TypeName(const NrbfType& type) {
    switch (type.kind) {
        case BinaryType::Primitive: return "Int32";
        case BinaryType::String: return "String";
        default: return "class " + type.className;
    }
}

// Holds the state of one parse and serves for one Run, which moves the graph out. The limits are
// kept by reference and must outlive the parser.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const NrbfReader::Limits& limits) : in_(bytes), limits_(limits) {}

    NrbfGraph Run() {
        if (in_.AtEnd()) throw NrbfError("the file is empty");
        // The size is checked before any record is read, so it bounds the work of all the loops
        // below.
        if (in_.remaining() > limits_.maxInputBytes)
            throw NrbfError("the file is " + std::to_string(in_.remaining()) + " bytes long, more than the " +
                            std::to_string(limits_.maxInputBytes) + " allowed");
        ReadHeader();
        for (;;) {
            // U8 would refuse this as well, but would say that the file ends in the middle of a
            // record type; this test gives the clearer message.
            if (in_.AtEnd()) in_.Fail("the file ends before its end-of-message record");
            std::size_t at = in_.offset();
            auto type = in_.U8("a record type");
            switch (static_cast<RecordType>(type)) {
                // Finish must come before the move, since it looks up the references and the root
                // in graph_.
                case RecordType::MessageEnd: Finish(); return std::move(graph_);
                case RecordType::BinaryLibrary: ReadLibrary(); break;
                case RecordType::ClassWithId:
                case RecordType::ClassWithMembersAndTypes:
                // Top-level objects have depth 0; only objects written inside members count
                // upwards from there.
                case RecordType::SystemClassWithMembersAndTypes: ReadClass(static_cast<RecordType>(type), 0); break;
                case RecordType::BinaryObjectString: ReadString(); break;
                case RecordType::BinaryArray: ReadArray(); break;
                default: in_.FailAt(at, "record type " + std::to_string(type) + " is not allowed at the top level");
            }
        }
    }

private:
    void ReadHeader() {
        auto type = in_.U8("the stream header");
        if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            in_.FailAt(0, "not a binary-formatter stream: it starts with " + Hex(type) + ", not a stream header");
        // The root id starts here, at byte 1. Both the version error and the zero-root error below
        // report this offset.
        std::size_t at = in_.offset();
        graph_.rootId = in_.I32("the stream header");
        in_.I32("the stream header");  // the header id serves remoting calls only
        auto major = in_.I32("the stream header");
        auto minor = in_.I32("the stream header");
        if (major != 1 || minor != 0)
            in_.FailAt(at, "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
        if (graph_.rootId == 0) in_.FailAt(at, "the root object id is 0");
    }

    // Reached from the top level and from ReadMemberValue, as a library may be declared just
    // before the member value that first needs it.
    void ReadLibrary() {
        std::size_t at = in_.offset();
        auto id = in_.I32("a library record");
        auto name = in_.LengthPrefixedString("a library name", limits_.maxStringBytes);
        if (id == 0) in_.FailAt(at, "library id 0");
        if (graph_.libraries.size() >= limits_.maxLibraries)
            in_.FailAt(at, "more than " + std::to_string(limits_.maxLibraries) + " libraries");
        // emplace leaves an existing entry alone and returns false, so a second declaration is
        // refused and never replaces the first name.
        if (!graph_.libraries.emplace(id, std::move(name)).second)
            in_.FailAt(at, "library id " + std::to_string(id) + " is declared twice");
    }

    // Libraries have to be declared before their first use, unlike objects, which may be referred
    // to ahead of their record. The offset passed in is that of the library id itself.
    void KnownLibrary(std::size_t at, std::int32_t id) {
        if (!graph_.libraries.contains(id))
            in_.FailAt(at, "library " + std::to_string(id) + " has not been declared");
    }

    // Reads what follows a kind byte that the caller has already taken: one byte for a primitive,
    // nothing for a string, a name for a system class, a name and a library id for any other
    // class.
    NrbfType ReadTypeInfo(std::uint8_t kind) {
        NrbfType type;
        // The enum has a fixed uint8_t base, so any byte converts without trouble, and values that
        // are not listed fall to the default case.
        type.kind = static_cast<BinaryType>(kind);
        switch (type.kind) {
            case BinaryType::Primitive: {
                std::size_t at = in_.offset();
                auto primitive = in_.U8("a primitive type");
                if (primitive != nrbf::kPrimitiveInt32)
                    in_.FailAt(at, "primitive type " + std::to_string(primitive) + " is not supported (only Int32)");
                break;
            }
            case BinaryType::String: break;
            case BinaryType::SystemClass:
                type.className = in_.LengthPrefixedString("a class name", limits_.maxStringBytes);
                break;
            case BinaryType::Class: {
                type.className = in_.LengthPrefixedString("a class name", limits_.maxStringBytes);
                std::size_t at = in_.offset();
                type.libraryId = in_.I32("a library id");
                KnownLibrary(at, type.libraryId);
                break;
            }
            default: in_.Fail("member type " + std::to_string(kind) + " is not supported");
        }
        return type;
    }

    // Returns the id of the class object, entered in the graph with its member values.
    std::int32_t ReadClass(RecordType record, int depth) {
        std::size_t at = in_.offset();
        auto id = in_.I32("an object id");
        std::shared_ptr<const NrbfLayout> layout;
        // The short form carries no description: its metadata id is the id of an earlier object
        // whose class record did, and the layout is shared with it.
        if (record == RecordType::ClassWithId) {
            std::size_t metaAt = in_.offset();
            auto metadataId = in_.I32("a metadata id");
            auto found = layouts_.find(metadataId);
            if (found == layouts_.end())
                in_.FailAt(metaAt, "object " + std::to_string(id) + " refers to the class of object " +
                                       std::to_string(metadataId) + ", which has not been described");
            layout = found->second;
        } else {
            auto described = std::make_shared<NrbfLayout>();
            described->name = in_.LengthPrefixedString("a class name", limits_.maxStringBytes);
            std::size_t countAt = in_.offset();
            auto count = in_.I32("a member count");
            // The sign is tested first, because a negative count would become a huge one in the
            // cast to size_t.
            if (count < 0 || static_cast<std::size_t>(count) > limits_.maxMembers)
                in_.FailAt(countAt, "class " + described->name + " has " + std::to_string(count) +
                                        " members, outside 0.." + std::to_string(limits_.maxMembers));
            described->members.resize(static_cast<std::size_t>(count));
            for (auto& member : described->members)
                member.name = in_.LengthPrefixedString("a member name", limits_.maxStringBytes);
            std::vector<std::uint8_t> kinds;
            // All the kind bytes stand together ahead of the extra type data, so two loops are
            // needed. For kinds 0, 1, 4 the bytes are 00 01 04, then the primitive byte of the
            // first member, nothing for the second, and the name and library id of the third.
            for (std::int32_t i = 0; i < count; ++i) kinds.push_back(in_.U8("a member type"));
            for (std::int32_t i = 0; i < count; ++i) described->members[i].type = ReadTypeInfo(kinds[i]);
            if (record == RecordType::ClassWithMembersAndTypes) {
                std::size_t libAt = in_.offset();
                described->libraryId = in_.I32("a library id");
                KnownLibrary(libAt, described->libraryId);
            }
            // Registered before the member values are read, so that an object nested in this one
            // can already use its class by id, as a linked node holding another node would.
            if (!layouts_.emplace(id, described).second)
                in_.FailAt(at, "object id " + std::to_string(id) + " is used twice");
            layout = std::move(described);
        }
        NrbfClassObject object{layout, {}};
        // Exactly one value is added per member, which keeps values in step with layout->members
        // and lets MemberIndex serve as an index into both.
        for (const auto& member : layout->members) object.values.push_back(ReadMemberValue(member, depth));
        // Entered after its members, so nested objects are in the graph before the one that holds
        // them.
        Enter(at, id, std::move(object));
        return id;
    }

    NrbfValue ReadMemberValue(const NrbfMember& member, int depth) {
        // Primitive members have no record-type byte, just the four bytes of the value.
        // ReadTypeInfo has let through no primitive but Int32.
        if (member.type.kind == BinaryType::Primitive) return in_.I32("an Int32 value");
        // Only a library record goes round again, since it is not a value itself; every other
        // record returns or is refused below.
        for (;;) {
            std::size_t at = in_.offset();
            auto type = in_.U8("a member value");
            switch (static_cast<RecordType>(type)) {
                case RecordType::BinaryLibrary: ReadLibrary(); continue;
                case RecordType::ObjectNull: return std::monostate{};
                case RecordType::MemberReference: return ReadReference();
                case RecordType::BinaryObjectString:
                    if (member.type.kind == BinaryType::String) return NrbfRef{ReadString()};
                    break;
                case RecordType::ClassWithId:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::SystemClassWithMembersAndTypes:
                    // A member declared as a string takes only a string record, a reference or
                    // null.
                    if (member.type.kind == BinaryType::String) break;
                    // Bounds the recursion between ReadClass and this method. With a limit of 8,
                    // an object at depth 8 is read and one inside it, at depth 9, is refused.
                    if (depth + 1 > limits_.maxDepth)
                        in_.FailAt(at, "objects nested more than " + std::to_string(limits_.maxDepth) + " deep");
                    return NrbfRef{ReadClass(static_cast<RecordType>(type), depth + 1)};
                default: break;
            }
            in_.FailAt(at, "record type " + std::to_string(type) + " cannot be the value of member " + member.name +
                               " (" + TypeName(member.type) + ")");
        }
    }

    // The target may come later in the stream, so the id is noted with its offset and Finish can
    // still point at the bad reference.
    NrbfRef ReadReference() {
        std::size_t at = in_.offset();
        NrbfRef ref{in_.I32("a reference")};
        references_.emplace_back(ref.id, at);
        return ref;
    }

    std::int32_t ReadString() {
        std::size_t at = in_.offset();
        auto id = in_.I32("an object id");
        NrbfStringObject object{in_.LengthPrefixedString("a string", limits_.maxStringBytes)};
        Enter(at, id, std::move(object));
        return id;
    }

    void ReadArray() {
        std::size_t at = in_.offset();
        auto id = in_.I32("an object id");
        std::size_t shapeAt = in_.offset();
        auto shape = in_.U8("an array shape");
        if (shape != nrbf::kArraySingle)
            in_.FailAt(shapeAt, "array shape " + std::to_string(shape) + " is not supported (only single arrays)");
        std::size_t rankAt = in_.offset();
        auto rank = in_.I32("an array rank");
        if (rank != 1) in_.FailAt(rankAt, "array rank " + std::to_string(rank) + " is not 1");
        std::size_t lengthAt = in_.offset();
        auto length = in_.I32("an array length");
        if (length < 0 || length > limits_.maxArrayLength)
            in_.FailAt(lengthAt, "array length " + std::to_string(length) + " is outside 0.." +
                                     std::to_string(limits_.maxArrayLength));
        // One null-run record of a few bytes can stand for thousands of items, so the input size
        // alone does not bound memory. Arrays of 40000 and 30000 items each pass a length limit of
        // 65536, but their sum of 70000 is refused here.
        if (itemsSeen_ + static_cast<std::size_t>(length) > limits_.maxArrayItems)
            in_.FailAt(lengthAt, "the arrays hold more than " + std::to_string(limits_.maxArrayItems) + " items");
        itemsSeen_ += static_cast<std::size_t>(length);
        std::size_t kindAt = in_.offset();
        auto kind = in_.U8("an item type");
        NrbfArrayObject array{ReadTypeInfo(kind), {}};
        if (array.itemType.kind == BinaryType::Primitive)
            in_.FailAt(kindAt, "arrays of primitive values are not supported");
        // Reserved only after both length checks, so the allocation is bounded by the limits.
        array.items.reserve(static_cast<std::size_t>(length));
        // Counts items, not records, because one record may fill several places with nulls.
        while (array.items.size() < static_cast<std::size_t>(length)) {
            std::size_t itemAt = in_.offset();
            auto type = in_.U8("an array item");
            std::int32_t nulls = 0;
            switch (static_cast<RecordType>(type)) {
                // A reference fills its one place at once and skips the null handling below.
                case RecordType::MemberReference: array.items.push_back(ReadReference()); continue;
                case RecordType::ObjectNull: nulls = 1; break;
                case RecordType::ObjectNullMultiple256: nulls = in_.U8("a null count"); break;
                case RecordType::ObjectNullMultiple: nulls = in_.I32("a null count"); break;
                default: in_.FailAt(itemAt, "record type " + std::to_string(type) + " cannot be an array item");
            }
            auto left = static_cast<std::size_t>(length) - array.items.size();
            // With 10 items declared and 7 read, 3 are left and a run of 4 is refused. A run of 0
            // would add nothing, and a negative one would turn huge in the cast.
            if (nulls < 1 || static_cast<std::size_t>(nulls) > left)
                in_.FailAt(itemAt, "a run of " + std::to_string(nulls) + " nulls where " + std::to_string(left) +
                                       " items are left");
            // New items are value-initialised to the variant's first alternative, monostate, which
            // means null.
            array.items.resize(array.items.size() + static_cast<std::size_t>(nulls));
        }
        Enter(at, id, std::move(array));
    }

    // Classes, strings and arrays share one id space, and 0 is not a valid id. A repeated id is
    // refused, so an entered object is never overwritten.
    void Enter(std::size_t at, std::int32_t id, NrbfObject object) {
        if (id == 0) in_.FailAt(at, "object id 0");
        if (!graph_.objects.emplace(id, std::move(object)).second)
            in_.FailAt(at, "object id " + std::to_string(id) + " is used twice");
    }

    // Runs when all records have been read, the first moment at which a missing target is certain.
    // It also demands that nothing follows the end record and that the root exists.
    void Finish() {
        if (!in_.AtEnd()) in_.Fail(std::to_string(in_.remaining()) + " bytes follow the end-of-message record");
        for (const auto& [id, at] : references_)
            if (!graph_.objects.contains(id))
                in_.FailAt(at, "reference to object " + std::to_string(id) + ", which the file does not hold");
        if (!graph_.objects.contains(graph_.rootId))
            throw NrbfError("the root object " + std::to_string(graph_.rootId) + " is not in the file");
    }

    ByteReader in_;
    const NrbfReader::Limits& limits_;
    NrbfGraph graph_;
    // Keyed by the id of the object whose record carried the description.
    std::map<std::int32_t, std::shared_ptr<const NrbfLayout>> layouts_;
    // Each referenced id with the offset where it was read, for the error text.
    std::vector<std::pair<std::int32_t, std::size_t>> references_;
    std::size_t itemsSeen_ = 0;
};

}  // namespace

NrbfGraph NrbfReader::Read(std::span<const std::uint8_t> bytes, const Limits& limits) {
    return Parser(bytes, limits).Run();
}

}  // namespace engine
