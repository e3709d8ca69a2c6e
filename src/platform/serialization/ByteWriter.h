// Little-endian output in the primitive forms of a binary-formatter stream.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ByteWriter {
public:
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    void I32(std::int32_t value);
    // The 7-bit variable-length byte count, then the bytes as they are.
    void LengthPrefixedString(std::string_view text);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
