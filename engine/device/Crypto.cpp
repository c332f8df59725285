#include "engine/device/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace tarsk::engine {

void PrepareCrypto() {
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr);
    // One of each kind that the client uses: the key derivation's MAC and digest, the key chain's cipher.
    EVP_MAC_free(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
    EVP_MD_free(EVP_MD_fetch(nullptr, "SHA256", nullptr));
    EVP_CIPHER_free(EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr));
}

} // namespace tarsk::engine
