// Reads a binary-formatter (MS-NRBF) stream into its object graph: strict, bounded and checked,
// for the records that class instances, strings and single-dimension arrays of references use.
// Anything else, anything past a limit and any reference to an object the stream does not hold
// is refused with an NrbfError of one line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/serialization/NrbfGraph.h"

namespace engine {

class NrbfReader {
public:
    // The defaults leave room for far more than player data needs; they exist so that a hostile
    // stream costs bounded memory and time.
    struct Limits {
        std::size_t maxInputBytes = 1 << 20;
        std::size_t maxStringBytes = 4096;  // any name or text, in UTF-8 bytes
        std::size_t maxMembers = 16;        // per class
        std::size_t maxLibraries = 16;
        std::int32_t maxArrayLength = 1 << 16;
        std::size_t maxArrayItems = 1 << 16;  // all arrays of the stream together
        int maxDepth = 8;                     // objects written inside the members of others
    };

    static NrbfGraph Read(std::span<const std::uint8_t> bytes, const Limits& limits);
    static NrbfGraph Read(std::span<const std::uint8_t> bytes) { return Read(bytes, Limits{}); }
};

}  // namespace engine
