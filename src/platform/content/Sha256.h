// SHA-256 of files and bytes, as 64 lower-case hex digits (OpenSSL).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::content {

class Sha256 {
public:
    static std::string OfBytes(std::string_view bytes);
    // Throws PackageFormatError when the file cannot be read.
    static std::string OfFile(const std::filesystem::path& file);
};

}  // namespace engine::content
