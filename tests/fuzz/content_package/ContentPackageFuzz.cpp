// Any bytes as what a content server sends, picked by the first byte: `M` a manifest, `S` a
// signature (of a fixed message, a fixed key), `A` an archive checked against a fixed manifest
// (nothing is written). Refusals are PackageFormatError or false, never a crash; what the
// manifest reader accepts writes back to text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/content/ArchiveUnpacker.h"
#include "platform/content/Ed25519.h"
#include "platform/content/Manifest.h"
#include "platform/content/PackageFormatError.h"

namespace {
const std::string kKey = "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c";

const engine::content::Manifest& ArchiveManifest() {
    static const engine::content::Manifest m = [] {
        engine::content::Manifest out;
        out.version = 1;
        out.files = {{"levels/Level28.json", 13, "d33eba6665ed9b9ab00b14c164b9fa60547619a4f6bfbf57f6557ae319c4973f"},
                     {"a.json", 2, "44136fa355b3678a1146ad16f7e8649e94fb4fc21fe77e8310c060f61caaff8a"}};
        return out;
    }();
    return m;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0]) {
        case 'M':
            try {
                auto m = engine::content::Manifest::Parse(input);
                if (engine::content::Manifest::Parse(m.Write()).Write() != m.Write()) std::abort();
                for (const auto& f : m.files)
                    if (!engine::content::IsPlainPath(f.path)) std::abort();
            } catch (const engine::content::PackageFormatError&) {
            }
            break;
        case 'S':
            (void)engine::content::Ed25519::Verify("{\"version\": 1}\n", input, kKey);
            (void)engine::content::Ed25519::Verify(input, input, kKey);
            break;
        case 'A':
            try {
                engine::content::ArchiveUnpacker unpacker(ArchiveManifest());
                unpacker.UnpackBytes(input, "fuzz.tar.gz", {});
                for (const auto& path : unpacker.unpacked())
                    if (!ArchiveManifest().FindFile(path)) std::abort();
            } catch (const engine::content::PackageFormatError&) {
            }
            break;
        default:
            break;
    }
    return 0;
}
