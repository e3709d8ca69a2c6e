/*
 * Appends values to a growing vector in the forms that ByteReader reads back.
 */
#include "platform/serialization/ByteWriter.h"

namespace engine {

void ByteWriter::I32(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ByteWriter::LengthPrefixedString(std::string_view text) {
    auto length = static_cast<std::uint64_t>(text.size());
    // A length of 300 goes out as ac 02. The test comes last so that empty text still writes its
    // one zero byte.
    do {
        auto byte = static_cast<std::uint8_t>(length & 0x7f);
        length >>= 7;
        if (length) byte |= 0x80;
        bytes_.push_back(byte);
    } while (length);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace engine
