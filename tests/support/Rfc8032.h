// RFC 8032's first Ed25519 test vector (the empty message), as the key and signature texts that a
// build setting and manifest.sig carry.
#pragma once

namespace testsupport::rfc8032 {

constexpr const char* kPublicKey = "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a";
constexpr const char* kSignature =
    "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b";

}  // namespace testsupport::rfc8032
