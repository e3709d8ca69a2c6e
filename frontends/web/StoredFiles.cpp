#include "StoredFiles.h"

#include <system_error>

namespace crossroads::web {

bool StoredFiles::Changed() {
    std::uint64_t now = Fingerprint();
    bool changed = now != last_;
    last_ = now;
    return changed;
}

std::uint64_t StoredFiles::Fingerprint() const {
    // FNV-1a over each entry's name, size and write time: order-dependent, which is fine since
    // the walk's order is the same while nothing changes.
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (v >> (8 * i)) & 0xff;
            hash *= 1099511628211ull;
        }
    };
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        for (char c : it->path().string()) mix(static_cast<unsigned char>(c));
        std::error_code e2;
        if (it->is_regular_file(e2)) {
            mix(it->file_size(e2));
            mix(static_cast<std::uint64_t>(it->last_write_time(e2).time_since_epoch().count()));
        }
    }
    return hash;
}

}  // namespace crossroads::web
