#include "platform/content/PackageBuilder.h"

#include <stdexcept>

// Packages are made and checked by the desktop tool; the web build only installs them.
namespace engine::content {

Manifest PackageBuilder::Build(const PackageSpec&) {
    throw std::runtime_error("content packages are built by the desktop tool");
}

std::string PackageBuilder::Verify(const std::filesystem::path&, const std::string&) {
    return "content packages are checked by the desktop tool";
}

}  // namespace engine::content
