#include "platform/content/ArchiveUnpacker.h"

#include "platform/content/PackageFormatError.h"

// The web build has no archive reader yet: every archive is refused, so a package is never
// half-installed and the installed content stays what it was.
namespace engine::content {

void ArchiveUnpacker::Unpack(const std::filesystem::path& archive, const std::filesystem::path&) {
    throw PackageFormatError(archive.string() + ": archives cannot be unpacked in the web build");
}

void ArchiveUnpacker::UnpackBytes(std::string_view, const std::string& name, const std::filesystem::path&) {
    throw PackageFormatError(name + ": archives cannot be unpacked in the web build");
}

}  // namespace engine::content
