/*
 * Makes Ed25519 keys, signs with them and checks signatures through OpenSSL. Verify lets
 * Ed25519Text::Read turn hex texts into bytes and answers false when a step fails, while the
 * key-making and signing side works with PEM text and throws std::runtime_error. That side shares
 * three helpers: ReadPem from PEM to key, PemOf and RawPublic from key to text. OpenSSL objects
 * sit in unique_ptrs, so an early return or a throw frees them.
 */
#include "platform/content/Ed25519.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <stdexcept>

namespace engine::content {

namespace {
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

std::string RawPublic(EVP_PKEY* key) {
    unsigned char raw[32];
    std::size_t len = sizeof raw;
    // len goes in as the room in raw and comes back as the bytes written, so the second test
    // catches a raw key shorter than 32 bytes.
    if (EVP_PKEY_get_raw_public_key(key, raw, &len) != 1 || len != sizeof raw)
        throw std::runtime_error("not an Ed25519 key");
    return ToHex(std::string_view(reinterpret_cast<const char*>(raw), len));
}

std::string PemOf(EVP_PKEY* key, bool isPrivate) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    int ok = isPrivate ? PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr)
                       : PEM_write_bio_PUBKEY(bio.get(), key);
    if (ok != 1) throw std::runtime_error("the key could not be written");
    char* data = nullptr;
    // data points into the BIO's own memory and has no ending zero, so the text is copied by its
    // length before bio is freed.
    long len = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(len));
}

Key ReadPem(const std::string& pem, bool isPrivate) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    EVP_PKEY* key = isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                              : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    // PEM can hold other key types, such as RSA, so the type is checked here for all callers. key
    // has no owner yet and is freed by hand before the throw; freeing null does nothing.
    if (!key || EVP_PKEY_get_id(key) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(key);
        throw std::runtime_error(isPrivate ? "not an Ed25519 private key in PEM form" : "not an Ed25519 public key in PEM form");
    }
    return Key(key);
}
}  // namespace

bool Ed25519::Verify(std::string_view message, std::string_view signatureText, std::string_view publicKeyHex) {
    auto text = Ed25519Text::Read(signatureText, publicKeyHex);
    if (!text) return false;
    Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, text->publicKey.data(), text->publicKey.size()));
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
    // Ed25519 takes no separate digest, so the digest type stays null and the message goes in
    // whole in one call.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // A mismatch gives 0 and an error may give a negative number, so the result is compared with 1
    // and not used as a truth value.
    return EVP_DigestVerify(ctx.get(), text->signature.data(), text->signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

Ed25519::KeyPair Ed25519::Generate() {
    EVP_PKEY* raw = nullptr;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                   &EVP_PKEY_CTX_free);
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &raw) != 1)
        throw std::runtime_error("no Ed25519 key could be made");
    Key key(raw);
    return {PemOf(key.get(), true), PemOf(key.get(), false), RawPublic(key.get())};
}

std::string Ed25519::Sign(std::string_view message, const std::string& privatePem) {
    Key key = ReadPem(privatePem, true);
    std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
    unsigned char signature[64];
    std::size_t len = sizeof signature;
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), signature, &len, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1)
        throw std::runtime_error("the manifest could not be signed");
    // 64 bytes make 128 digits, and the line end makes 129 characters, a form Ed25519Text::Read
    // accepts.
    return ToHex(std::string_view(reinterpret_cast<const char*>(signature), len)) + "\n";
}

std::string Ed25519::PublicHexOfPem(const std::string& publicPem) { return RawPublic(ReadPem(publicPem, false).get()); }

std::string Ed25519::PublicPemOfPrivate(const std::string& privatePem) { return PemOf(ReadPem(privatePem, true).get(), false); }

}  // namespace engine::content
