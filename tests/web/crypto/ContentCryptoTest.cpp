// The package checks in the web build answer as the desktop's OpenSSL does: RFC 8032's first
// Ed25519 vector, strictly (a non-canonical or altered signature is refused), and SHA-256.
#include <gtest/gtest.h>

#include <string>

#include "../../support/Rfc8032.h"
#include "platform/content/Ed25519.h"
#include "platform/content/Sha256.h"

namespace {

using engine::content::Ed25519;

using testsupport::rfc8032::kPublicKey;
using testsupport::rfc8032::kSignature;

struct VerifyCase {
    const char* name;
    std::string message, signature, key;
    bool valid;
};

class Ed25519Web : public ::testing::TestWithParam<VerifyCase> {};

TEST_P(Ed25519Web, VerifiesOnlyTheSignatureItWasMadeFor) {
    const VerifyCase& c = GetParam();
    EXPECT_EQ(Ed25519::Verify(c.message, c.signature, c.key), c.valid);
}

std::string Flipped(std::string hex, std::size_t at) {
    hex[at] = hex[at] == '0' ? '1' : '0';
    return hex;
}

INSTANTIATE_TEST_SUITE_P(
    Rfc8032, Ed25519Web,
    ::testing::Values(
        VerifyCase{"TheVector", "", kSignature, kPublicKey, true},
        VerifyCase{"WithTheFileNewline", "", std::string(kSignature) + "\n", kPublicKey, true},
        VerifyCase{"AnotherMessage", "x", kSignature, kPublicKey, false},
        VerifyCase{"AlteredSignature", "", Flipped(kSignature, 10), kPublicKey, false},
        VerifyCase{"AnotherKey", "", kSignature, Flipped(kPublicKey, 3), false},
        // S + L: the same point equation holds, but only the canonical S is a signature.
        VerifyCase{"NonCanonicalS", "",
                   "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901554c8c7872aa064e049dbb3013fbf29380d25bf5f0595bbe24655141438e7a101b",
                   kPublicKey, false},
        VerifyCase{"ShortSignature", "", std::string(kSignature).substr(2), kPublicKey, false},
        VerifyCase{"UpperCaseKey", "", kSignature, "D75A980182B10AB7D54BFED3C964073A0EE172F3DAA62325AF021A68F707511A", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sha256Web, KnownDigests) {
    EXPECT_EQ(engine::content::Sha256::OfBytes("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(engine::content::Sha256::OfBytes(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
