/*
 * Generates a new key pair through OpenSSL on each call and stores its private half in a file,
 * throwing if any step fails.
 */
#include "tests/support/engine/SigningKey.h"

#include "engine/base/Error.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <memory>

namespace tarsk::test {

engine::Path MakeSigningKey(const engine::Path& path) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"),
                                                                  &EVP_PKEY_free);
    const std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    // Both handles are checked before the write uses them, and the null cipher leaves the PEM
    // unencrypted, needing no passphrase.
    if (!key || !file || !PEM_write_PrivateKey(file.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr)) {
        throw engine::Error("cannot write a signing key to {}", path.string());
    }
    return path;
}

} // namespace tarsk::test
