// A bounded little-endian cursor over bytes from outside: every read checks what is left first,
// so nothing is ever read past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t U8(std::string_view what);
    std::int32_t I32(std::string_view what);
    // A 7-bit variable-length byte count (at most five bytes, as .NET writes it) and then that many
    // bytes of UTF-8; a count above maxBytes or bytes that are not UTF-8 are refused.
    std::string LengthPrefixedString(std::string_view what, std::size_t maxBytes);

    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return bytes_.size() - offset_; }
    bool AtEnd() const { return offset_ == bytes_.size(); }

    // An NrbfError whose text starts with the offset of the value being read.
    [[noreturn]] void Fail(std::string_view problem) const;
    [[noreturn]] void FailAt(std::size_t at, std::string_view problem) const;

private:
    void Need(std::size_t count, std::string_view what) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

bool IsUtf8(std::string_view text);

}  // namespace engine
