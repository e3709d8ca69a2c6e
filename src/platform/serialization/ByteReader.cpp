/*
 * Turns raw bytes into integers and checked text. Each typed read passes through Need before it
 * touches the bytes and moves offset_ only over bytes already checked, so offset_ stays within the
 * span and remaining() cannot wrap below zero. Every refusal ends in FailAt, which throws an
 * NrbfError, so callers test no return codes.
 */
#include "platform/serialization/ByteReader.h"

#include <string>

#include "platform/serialization/NrbfError.h"

namespace engine {

void ByteReader::FailAt(std::size_t at, std::string_view problem) const {
    throw NrbfError("byte " + std::to_string(at) + ": " + std::string(problem));
}

void ByteReader::Fail(std::string_view problem) const { FailAt(offset_, problem); }

void ByteReader::Need(std::size_t count, std::string_view what) const {
    if (remaining() < count) Fail("the file ends in the middle of " + std::string(what));
}

std::uint8_t ByteReader::U8(std::string_view what) {
    Need(1, what);
    return bytes_[offset_++];
}

std::int32_t ByteReader::I32(std::string_view what) {
    Need(4, what);
    std::uint32_t value = 0;
    // Assembled low byte first whatever the machine's byte order: 2c 01 00 00 gives 0x2c + 0x100 =
    // 300.
    for (int i = 0; i < 4; ++i) value |= std::uint32_t{bytes_[offset_ + i]} << (8 * i);
    offset_ += 4;
    return static_cast<std::int32_t>(value);
}

std::string ByteReader::LengthPrefixedString(std::string_view what, std::size_t maxBytes) {
    std::size_t start = offset_;
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        // Shift 28 is the fifth byte, whose seven bits reach past bit 31; hence the 64-bit length.
        // Bytes ac 02 give 0x2c + (2 << 7) = 300.
        if (shift > 28) FailAt(start, "the length of " + std::string(what) + " takes more than five bytes");
        std::uint8_t byte = U8(what);
        length |= std::uint64_t{byte & 0x7fu} << shift;
        if (!(byte & 0x80)) break;
    }
    // Tested before the text is copied, so a huge count costs no allocation.
    if (length > maxBytes)
        FailAt(start, std::string(what) + " is " + std::to_string(length) + " bytes long, more than the " +
                          std::to_string(maxBytes) + " allowed");
    Need(static_cast<std::size_t>(length), what);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), static_cast<std::size_t>(length));
    // offset_ has not moved yet, so the error names the first byte of the text.
    if (!IsUtf8(text)) Fail(std::string(what) + " is not UTF-8");
    offset_ += static_cast<std::size_t>(length);
    return text;
}

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        std::uint32_t code = 0, least = 0;
        if ((c & 0xe0) == 0xc0) extra = 1, code = c & 0x1fu, least = 0x80;
        else if ((c & 0xf0) == 0xe0) extra = 2, code = c & 0x0fu, least = 0x800;
        else if ((c & 0xf8) == 0xf0) extra = 3, code = c & 0x07u, least = 0x10000;
        else return false;
        // The lead byte counts too: a three-byte form with two bytes left has 2 <= 2 and is
        // refused before text[i + k] could run past the end.
        if (text.size() - i <= static_cast<std::size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code = (code << 6) | (next & 0x3fu);
        }
        // Overlong forms, surrogate halves and code points past U+10FFFF are not UTF-8.
        if (code < least || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

}  // namespace engine
