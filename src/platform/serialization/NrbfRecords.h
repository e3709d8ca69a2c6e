// The numbers of a binary-formatter (MS-NRBF) stream that our reader and writer know.
#pragma once

#include <cstdint>

namespace engine::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    SystemClass = 3,
    Class = 4,
};

constexpr std::uint8_t kPrimitiveInt32 = 8;
constexpr std::uint8_t kArraySingle = 0;

}  // namespace engine::nrbf
