// Damaged and hostile costume files: each is refused with a CostumeFileError of one line that says
// what is wrong, never read past its end, never a crash (the sanitizer build runs these too).
#include <gtest/gtest.h>

#include <functional>

#include "CostumeVectors.h"
#include "meta/costumes/CostumeFileError.h"
#include "meta/costumes/CostumeFileFormat.h"
#include "meta/costumes/CostumeFileReader.h"
#include "meta/costumes/CostumeFileWriter.h"
#include "platform/serialization/NrbfWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::NrbfLayout;
using engine::NrbfType;
using engine::NrbfWriter;
using engine::nrbf::BinaryType;
namespace format = CostumeFileFormat;

// The error text, or "read" when the file was accepted.
std::string Refusal(const Bytes& bytes) {
    // Only CostumeFileError is turned into text. Another exception type leaves this function and
    // fails the test, so the cases also check that Parse reports damage with the right type.
    try {
        CostumeFileReader::Parse(bytes);
        return "read";
    } catch (const CostumeFileError& e) {
        return e.what();
    }
}

// A prefix of a valid file is never a valid file: the end-of-message record is its last byte.
TEST(CostumeFileHostile, EveryTruncationOfEveryVectorIsRefused) {
    for (const auto& v : costumetest::Vectors()) {
        // The bound is strict, so the whole file is left out while the empty one is included: a
        // vector of 3 bytes would be tried at lengths 0, 1 and 2.
        for (std::size_t length = 0; length < v.dat.size(); ++length) {
            // The prefix is copied into a vector of its own. A read past the cut then leaves that
            // vector, where the sanitizer can see it, instead of landing on the rest of the valid
            // file.
            Bytes prefix(v.dat.begin(), v.dat.begin() + static_cast<std::ptrdiff_t>(length));
            auto text = Refusal(prefix);
            ASSERT_NE(text, "read") << v.name << " cut at " << length;
            ASSERT_EQ(text.find('\n'), std::string::npos) << text;
        }
    }
}

// The file is read again for each call, so a case can change its bytes without affecting the next
// case.
Bytes OneRecord() { return costumetest::Bytes(costumetest::VectorsDir() + "/one_record.dat"); }

// Overwrites bytes in place and keeps the file's length, so later offsets still hold. The caller
// must keep the patch within the file, as std::copy does not check. Integers are little-endian:
// writing 01 10 00 00 at 0x138 gives the array length 4097, and writing the single byte 05 at
// 0x126 turns _size 1 into 5.
Bytes Patched(std::size_t at, Bytes with) {
    auto bytes = OneRecord();
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

// Replaces a stretch with one of another length, for faults that do not fit in place. The offset
// refers to the file before the edit, and bytes after the stretch move by the inserted length
// minus the removed one: replacing the length byte at 0x16 with five bytes moves the rest by 4.
// With remove at 0 nothing is lost. begin() is taken afresh after the erase because erasing
// invalidates earlier iterators.
Bytes Spliced(std::size_t at, std::size_t remove, Bytes insert) {
    auto bytes = OneRecord();
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + remove));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), insert.begin(), insert.end());
    return bytes;
}

// The 2 is the library id, so a file using this type has to declare library 2 before the first
// layout that mentions it, as Built and DeepNesting do.
NrbfType Ours(std::string_view name) { return {BinaryType::Class, std::string(name), 2}; }
// This type and the next belong to no class or library, hence the empty name and the 0.
const NrbfType kInt{BinaryType::Primitive, {}, 0};
const NrbfType kString{BinaryType::String, {}, 0};

// The list class itself has library 0, while the array type of its first member is in library 2.
// Built writes the member values in exactly this order.
NrbfLayout ListLayout() {
    return {std::string(format::kListClass), 0, {{"_items", Ours(format::kArrayClass)}, {"_size", kInt}, {"_version", kInt}}};
}
// Returned by value, so a case can alter its own copy, for example by adding a member, and leave
// the other cases alone.
NrbfLayout RecordLayout(std::string name = std::string(format::kRecordClass)) {
    return {std::move(name), 2, {{"slotId", Ours(format::kSlotClass)}, {"slotItem", kString}}};
}
// The slot is an object with one integer member, so writing a slot takes two calls: this layout,
// then an Int32.
NrbfLayout SlotLayout() { return {std::string(format::kSlotClass), 2, {{"value__", kInt}}}; }

// A file of our list whose array and records the case writes: items, then records, then the end.
Bytes Built(std::int32_t itemsRef, std::int32_t size, std::int32_t length, const std::function<void(NrbfWriter&)>& rest) {
    NrbfWriter out;
    out.Header(1);
    out.Library(2, format::kLibrary);
    out.ClassWithLayout(1, ListLayout());
    // The reference comes before the object it names: the array follows with id 3, so a case that
    // wants a sound list passes 3 here.
    out.Reference(itemsRef);
    out.Int32(size);
    // The same number serves as _size and then as _version, the two integers that the list layout
    // declares after _items.
    out.Int32(size);
    // The callback must first supply exactly length items, then the records those items refer to.
    // Size and length are separate so that a case can have items beyond _size, as
    // DanglingInTheNullTail does with size 0 and length 2.
    out.ArrayHeader(3, length, Ours(format::kRecordClass));
    rest(out);
    out.MessageEnd();
    return out.Take();
}

// One record (id 4) with its slot (id -5) and the given slotItem value.
void RecordWith(NrbfWriter& out, const std::function<void(NrbfWriter&)>& slotItem) {
    out.ClassWithLayout(4, RecordLayout());
    // The slot is written in place as the value of slotId, so this nested object must be complete
    // before slotItem can follow.
    out.ClassWithLayout(-5, SlotLayout());
    // This integer is the slot's value__, not a member of the record. The callback then has to
    // write exactly one value, the record's slotItem.
    out.Int32(1);
    slotItem(out);
}

// Builds a chain in which each node is written inside the one before it, as the value of next. The
// first node carries the layout and the others reuse it through object 1, with ids -10, -11 and so
// on, so no id repeats. The null ends the innermost node. A depth of 7 gives 8 nested nodes.
Bytes DeepNesting(int depth) {
    NrbfWriter out;
    out.Header(1);
    out.Library(2, format::kLibrary);
    NrbfLayout node{"Node", 2, {{"next", Ours("Node")}}};
    out.ClassWithLayout(1, node);
    for (int i = 0; i < depth; ++i) out.ClassWithId(-10 - i, 1);
    out.Null();
    out.MessageEnd();
    return out.Take();
}

// The bytes are a function so that a file is built when its case runs, not while the suite is
// being registered. The mention is a part of the expected error, not its full text.
struct Case {
    std::string name;
    std::function<Bytes()> bytes;
    std::string mention;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name for the parameter
// instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HostileCostumeFile : public ::testing::TestWithParam<Case> {};

TEST_P(HostileCostumeFile, IsRefusedWithOneLineSayingWhy) {
    auto text = Refusal(GetParam().bytes());
    // An accepted file gives the text "read", which contains none of the mentions, so wrongly
    // accepting a file fails here as well.
    EXPECT_NE(text.find(GetParam().mention), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
}

// Offsets into one_record.dat as its walk-through in the vectors' notes gives them.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileCostumeFile,
    ::testing::Values(
        // Wrong record types
        Case{"PrimitiveArrayAtTopLevel", [] { return Patched(0x12e, {0x0f}); }, "record type 15 is not allowed"},
        Case{"UnknownRecordType", [] { return Patched(0x15e, {0x2a}); }, "record type 42"},
        Case{"NullRunAsMemberValue", [] { return Patched(0x1e6, {0x0d}); }, "cannot be the value of member slotItem"},
        Case{"ClassAsStringMember", [] { return Patched(0x1e6, {0x05}); }, "cannot be the value of member slotItem"},
        Case{"ArrayItemIsAnInlineString", [] { return Patched(0x157, {0x06}); }, "cannot be an array item"},
        Case{"StringForTheSlot",
             [] { return Built(3, 1, 1, [](NrbfWriter& o) {
                      o.Reference(4);
                      o.ClassWithLayout(4, RecordLayout());
                      // The string stands where the slot object belongs. No slotItem follows,
                      // because the refusal is expected at this value.
                      o.String(5, "HAT");
                  }); },
             "cannot be the value of member slotId"},
        Case{"NotAStreamHeader", [] { return Patched(0, {0x0c}); }, "not a binary-formatter stream"},
        Case{"FormatVersion2", [] { return Patched(0x09, {0x02}); }, "format version 2.0"},
        Case{"Int64Member", [] { return Patched(0x11f, {0x09}); }, "primitive type 9 is not supported"},
        Case{"ObjectMemberType", [] { return Patched(0x100, {0x02}); }, "member type 2 is not supported"},
        Case{"JaggedArrayShape", [] { return Patched(0x133, {0x01}); }, "array shape 1"},
        Case{"RankTwo", [] { return Patched(0x134, {0x02}); }, "array rank 2"},
        // The wrong classes, members or library
        Case{"OtherListClass", [] { return Patched(0x64, {'X'}); }, "not a System.Collections.Generic.List"},
        Case{"OtherRecordClass", [] { return Patched(0x179 - 1, {'X'}); }, "record 0 is a CostumizationSlotDatX, not a CostumizationSlotData"},
        Case{"OtherLibrary", [] { return Patched(0x17, {'B'}); }, "member _items of System.Collections.Generic.List"},
        Case{"RenamedMember", [] { return Patched(0x17e, {'S'}); }, "has no member slotId"},
        Case{"SlotItemDeclaredInt",
             [] { return Built(3, 1, 1, [](NrbfWriter& o) {
                      o.Reference(4);
                      NrbfLayout layout = RecordLayout();
                      // Member 1 is slotItem. The value written for it below is the integer 7,
                      // which agrees with the changed declaration, so the stream stays well-formed
                      // and only the check of the record's members can refuse it.
                      layout.members[1].type = kInt;
                      o.ClassWithLayout(4, layout);
                      o.ClassWithLayout(-5, SlotLayout());
                      o.Int32(1);
                      o.Int32(7);
                  }); },
             "member slotItem of CostumizationSlotData has the wrong type"},
        Case{"ExtraMember",
             [] { return Built(3, 1, 1, [](NrbfWriter& o) {
                      o.Reference(4);
                      NrbfLayout layout = RecordLayout();
                      // The callback writes a value for this member too: null goes to slotItem and
                      // the last 0 to extra. Without that 0 the file would also be malformed in
                      // another way.
                      layout.members.push_back({"extra", kInt});
                      o.ClassWithLayout(4, layout);
                      o.ClassWithLayout(-5, SlotLayout());
                      o.Int32(1);
                      o.Null();
                      o.Int32(0);
                  }); },
             "has 3 members, not 2"},
        Case{"UndeclaredLibrary", [] { return Patched(0x1ad, {0x07}); }, "library 7 has not been declared"},
        Case{"LibraryDeclaredTwice", [] { return Spliced(0x5d, 0, {0x0c, 0x02, 0, 0, 0, 0x01, 'x'}); }, "declared twice"},
        // Huge lengths and counts
        Case{"HugeNameLength", [] { return Spliced(0x16, 1, {0xff, 0xff, 0xff, 0xff, 0x07}); }, "more than the 4096 allowed"},
        Case{"SixByteLength", [] { return Spliced(0x16, 1, {0xff, 0xff, 0xff, 0xff, 0xff, 0x01}); }, "more than five bytes"},
        Case{"HugeMemberCount", [] { return Patched(0xe6, {0xff, 0xff, 0xff, 0x7f}); }, "members, outside 0..16"},
        Case{"NegativeMemberCount", [] { return Patched(0xe6, {0xff, 0xff, 0xff, 0xff}); }, "-1 members"},
        Case{"HugeArrayLength", [] { return Patched(0x138, {0xff, 0xff, 0xff, 0x7f}); }, "array length 2147483647"},
        Case{"ArrayLengthOverTheBound", [] { return Patched(0x138, {0x01, 0x10, 0, 0}); }, "array length 4097"},
        Case{"NullRunPastTheArray", [] { return Patched(0x15d, {0x04}); }, "a run of 4 nulls where 3 items are left"},
        Case{"EmptyNullRun", [] { return Patched(0x15d, {0x00}); }, "a run of 0 nulls"},
        Case{"HugeLongNullRun", [] { return Spliced(0x15c, 2, {0x0e, 0xff, 0xff, 0xff, 0x7f}); }, "a run of 2147483647"},
        Case{"SizeOverTheArray", [] { return Patched(0x126, {0x05}); }, "_size 5 is outside its array of 4"},
        Case{"NegativeSize", [] { return Patched(0x126, {0xff, 0xff, 0xff, 0xff}); }, "_size -1"},
        Case{"TooLargeAFile",
             [] {
                 auto bytes = OneRecord();
                 // Pads with zeros to 1048577 bytes, one more than allowed. The beginning is still
                 // a valid file, so the size is what must be refused.
                 bytes.resize(format::kMaxFileBytes + 1);
                 return bytes;
             },
             "more than the 1048576 allowed"},
        Case{"DeepNesting", [] { return DeepNesting(1000); }, "nested more than 8 deep"},
        Case{"ManyArrays",
             [] {
                 // Each array alone is within bounds; together they are not.
                 NrbfWriter o;
                 o.Header(1);
                 o.Library(2, format::kLibrary);
                 // 4096 items is the most one array may have, as the 4097 case shows. Two arrays
                 // already make 8192, so the limit on the sum is passed while every single length
                 // is allowed. Root object 1 is never written, yet the message expected is the one
                 // about the sum.
                 for (int i = 0; i < 3; ++i) {
                     o.ArrayHeader(10 + i, 4096, Ours("X"));
                     o.Nulls(4096);
                 }
                 o.MessageEnd();
                 return o.Take();
             },
             "the arrays hold more than 4096 items"},
        // Dangling and cyclic references
        Case{"DanglingItem", [] { return Patched(0x158, {0x63}); }, "reference to object 99, which the file does not hold"},
        Case{"DanglingInTheNullTail",
             [] { return Built(3, 0, 2, [](NrbfWriter& o) { o.Nulls(1), o.Reference(77); }); }, "reference to object 77"},
        Case{"DanglingRoot", [] { return Patched(0x01, {0x08}); }, "the root object 8 is not in the file"},
        Case{"ItemsIsTheListItself", [] { return Patched(0x122, {0x01}); }, "_items is not an array"},
        Case{"ArrayHoldsItself", [] { return Patched(0x158, {0x03}); }, "record 0 is not a class instance"},
        Case{"RecordIsItsOwnSlot",
             [] { return Built(3, 1, 1, [](NrbfWriter& o) {
                      o.Reference(4);
                      o.ClassWithLayout(4, RecordLayout());
                      // The slot points back to the record that is still being written. The
                      // reference does resolve, so the expected message is about the class of its
                      // target and not about a dangling object.
                      o.Reference(4);
                      o.Null();
                  }); },
             "record 0's slot is a CostumizationSlotData, not a CostumizationSlotTypeEnum"},
        Case{"SlotItemIsTheRecord",
             [] { return Built(3, 1, 1, [](NrbfWriter& o) {
                      o.Reference(4);
                      // Object 4 is the record itself: an existing object of the wrong kind,
                      // unlike the dangling 99 and 77 above.
                      RecordWith(o, [](NrbfWriter& w) { w.Reference(4); });
                  }); },
             "record 0's slotItem is not a string"},
        Case{"SlotItemIsTheList",
             [] { return Built(3, 1, 1, [](NrbfWriter& o) {
                      o.Reference(4);
                      // Object 1 is the list at the root, which makes a cycle from the list
                      // through its array and record back to itself.
                      RecordWith(o, [](NrbfWriter& w) { w.Reference(1); });
                  }); },
             "record 0's slotItem is not a string"},
        Case{"ClassOfAnUndescribedObject", [] { return Patched(0x1b1, {0x01, 0xfb, 0xff, 0xff, 0xff, 0x09, 0, 0, 0}); },
             "refers to the class of object 9"},
        Case{"IdUsedTwice", [] { return Patched(0x1e7, {0x04}); }, "object id 4 is used twice"},
        Case{"IdZero", [] { return Patched(0x1e7, {0x00}); }, "object id 0"},
        // Text
        Case{"IdNotUtf8", [] { return Patched(0x1ec, {0xff}); }, "a string is not UTF-8"},
        Case{"IdOverlongUtf8", [] { return Patched(0x1ec, {0xc0, 0xaf}); }, "not UTF-8"},
        Case{"IdSurrogateHalf", [] { return Patched(0x1ec, {0xed, 0xa0, 0x80}); }, "not UTF-8"},
        Case{"IdTooLong",
             [] { return Built(3, 1, 1, [](NrbfWriter& o) {
                      o.Reference(4);
                      // The string is one byte longer than 4096 and its length is stated
                      // truthfully, so the limit is tested without a false length.
                      RecordWith(o, [](NrbfWriter& w) { w.String(6, std::string(4097, 'x')); });
                  }); },
             "4097 bytes long"},
        // Framing
        Case{"BytesAfterTheEnd",
             [] {
                 auto bytes = OneRecord();
                 // The added byte is itself an end-of-message record, so a second end marker has
                 // to count as trailing data too.
                 bytes.push_back(0x0b);
                 return bytes;
             },
             "1 bytes follow the end-of-message record"},
        Case{"EndTooEarly", [] { return Patched(0x15e, {0x0b}); }, "follow the end-of-message record"}),
    [](const auto& info) { return info.param.name; });

// The builder above writes files the reader takes, so each case fails for its one fault only.
TEST(CostumeFileHostile, TheCasesBuilderMakesReadableFiles) {
    auto bytes = Built(3, 1, 1, [](NrbfWriter& o) {
        o.Reference(4);
        RecordWith(o, [](NrbfWriter& w) { w.String(6, "jungleHat"); });
    });
    // Comparing with the writer's own bytes shows that ids, layouts and order agree, which is more
    // than being readable. The trailing 1 is the list's capacity and matches the array length of 1
    // given to Built.
    EXPECT_EQ(bytes, CostumeFileWriter::Serialize(CostumeList{{CostumeRecord{1, "jungleHat"}}, 1}));
    // Eight nodes are exactly the depth allowed. The root is a Node and not the list, so the test
    // asks only that nesting is not the complaint, not that the file is read.
    EXPECT_EQ(Refusal(DeepNesting(7)).find("nested"), std::string::npos);
}

}  // namespace
