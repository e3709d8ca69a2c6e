/*
 * Hashes in the browser: the bytes go through the wasm heap to a JavaScript function, whose result
 * is copied back into the caller's 32-byte buffer, and OfFile loads the whole file to reuse
 * OfBytes.
 */
#include <emscripten.h>

#include <fstream>
#include <sstream>

#include "platform/content/Ed25519.h"
#include "platform/content/PackageFormatError.h"
#include "platform/content/Sha256.h"

// clang-format off
EM_JS(void, cr_web_sha256, (const char* data, int length, unsigned char* digest), {
    HEAPU8.set(globalThis.CrossroadsCrypto.sha256(HEAPU8.slice(data, data + length)), digest);
});
// clang-format on

namespace engine::content {

std::string Sha256::OfBytes(std::string_view bytes) {
    unsigned char digest[32];
    cr_web_sha256(bytes.data(), static_cast<int>(bytes.size()), digest);
    return ToHex(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

std::string Sha256::OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw PackageFormatError(file.string() + ": cannot be read");
    std::ostringstream bytes;
    // An empty file sets failbit on `bytes`, not on `in`, so it hashes as zero bytes.
    bytes << in.rdbuf();
    if (in.bad()) throw PackageFormatError(file.string() + ": cannot be read");
    return OfBytes(bytes.str());
}

}  // namespace engine::content
