/*
 * Each call builds its own Digest, feeds it the input and takes the hex text once, so calls share
 * no state. Files pass through in blocks of 65536 bytes, so memory use does not grow with the
 * file.
 */
#include "platform/content/Sha256.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

#include "platform/content/Ed25519.h"
#include "platform/content/PackageFormatError.h"

namespace engine::content {

namespace {
class Digest {
public:
    Digest() : ctx_(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
        if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), EVP_sha256(), nullptr) != 1) throw PackageFormatError("SHA-256 is unavailable");
    }
    void Add(const char* data, std::size_t n) { EVP_DigestUpdate(ctx_.get(), data, n); }
    // Finalises the context, so it is called once per Digest and no Add may follow.
    std::string Hex() {
        unsigned char out[32];
        unsigned int len = 0;
        EVP_DigestFinal_ex(ctx_.get(), out, &len);
        return ToHex(std::string_view(reinterpret_cast<const char*>(out), len));
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx_;
};
}  // namespace

std::string Sha256::OfBytes(std::string_view bytes) {
    Digest d;
    d.Add(bytes.data(), bytes.size());
    return d.Hex();
}

std::string Sha256::OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw PackageFormatError(file.string() + ": cannot be read");
    Digest d;
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read usually comes up short, so gcount gives the bytes to hash; an empty file
        // adds zero.
        d.Add(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // The loop also ends at the end of the file; only bad marks a read error.
    if (in.bad()) throw PackageFormatError(file.string() + ": cannot be read");
    return d.Hex();
}

}  // namespace engine::content
