// The primitives the engine asks of the web's crypto and archive libraries, in global objects that the
// module's JS glue reads synchronously (protected preferences are read in the middle of a frame).
import { pbkdf2 } from '@noble/hashes/pbkdf2.js';
import { sha1 } from '@noble/hashes/legacy.js';
import { sha256 } from '@noble/hashes/sha2.js';
import { cbc } from '@noble/ciphers/aes.js';
import { ed25519 } from '@noble/curves/ed25519.js';
import { CrossroadsArchive } from './archive-entry.js';

globalThis.CrossroadsArchive = CrossroadsArchive;

globalThis.CrossroadsCrypto = {
  pbkdf2Sha1: (password, salt, iterations, length) => pbkdf2(sha1, password, salt, { c: iterations, dkLen: length }),
  aesCbc: (encrypt, key, iv, data) => {
    const cipher = cbc(key, iv, { disablePadding: true });
    return encrypt ? cipher.encrypt(data) : cipher.decrypt(data);
  },
  sha256: (data) => sha256(data),
  // RFC 8032's strict rules, as the desktop's OpenSSL checks them: no small-order or non-canonical
  // encodings.
  ed25519Verify: (signature, message, publicKey) => {
    try {
      return ed25519.verify(signature, message, publicKey, { zip215: false });
    } catch {
      return false;
    }
  },
};
