// Any bytes as a release list: refused with a message, or read into releases whose versions rise
// and whose level ranges run forwards; never a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "levels/source/ReleaseList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto list = levelsource::ReleaseList::Read(text);
        std::uint64_t last = 0;
        for (const auto& r : list.releases()) {
            if (r.version <= last || r.firstLevel > r.lastLevel) std::abort();
            last = r.version;
        }
    } catch (const levelsource::ReleaseListError& e) {
        if (std::string_view(e.what()).empty()) std::abort();
    }
    return 0;
}
