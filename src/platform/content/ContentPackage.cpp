#include "platform/content/ContentPackage.h"

#include <cstdio>

namespace engine::content {

void PackageLoader::RequestUpdateInfo(std::function<void(std::optional<UpdateInfo>)> done) {
    Invoke("PackageLoader.info", 0.f, [done = std::move(done)] {
        if (done) done(std::nullopt);
    });
}

void PackageLoader::UpdateContent() {
    Invoke("PackageLoader.update", 0.f, [this] {
        OnError.Invoke(PackageError{"content update failed", "no content server"});
    });
}

void PackageLoader::Load() {
    Invoke("PackageLoader.load", 0.f, [this] { OnWorkEnd.Invoke(); });
}

std::string PackageLoader::InstalledVersion() const { return std::string(kEmptyVersion); }

std::string PackageLoader::HumanReadableSize(std::uint64_t bytes) {
    static constexpr const char* kUnits[] = {"B", "KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes);
    int unit = 0;
    while (value >= 1024.0 && unit < 4) {
        value /= 1024.0;
        ++unit;
    }
    char text[32];
    if (unit == 0) std::snprintf(text, sizeof text, "%llu B", static_cast<unsigned long long>(bytes));
    else std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
    return text;
}

void PackageLoader::OnDestroy() { CancelInvoke(); }

}  // namespace engine::content
