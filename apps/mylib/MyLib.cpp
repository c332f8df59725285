/*
 * Derives Blowfish keys and enciphers or deciphers with them, keeping no state between calls.
 * MyLibDeriveKey stretches two inputs into key material with HMAC, which a caller can then hand to
 * MyLibEncrypt or MyLibDecrypt; these differ only in the direction that they pass to Run. Run
 * checks the arguments, has MakeSchedule build the key schedule and initial vector afresh, and
 * wipes both at the end.
 */
#include "apps/mylib/MyLib.h"

// The low-level Blowfish calls are the only ones that need no legacy provider.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstring>
#include <vector>

#define EXPORTED __attribute__((visibility("default")))

namespace {

constexpr std::size_t kLongestKey = 72;
constexpr unsigned char kLabel[] = "tarsk bundle key";

struct Schedule {
    BF_KEY key;
    unsigned char iv[8];
};

Schedule MakeSchedule(const std::uint8_t* key, std::uint32_t keyLen) {
    Schedule schedule;
    unsigned char digest[SHA512_DIGEST_LENGTH];
    const unsigned char* used = key;
    int usedLength = static_cast<int>(keyLen);
    // BF_set_key ignores what lies beyond 72 bytes. A 100-byte key is therefore replaced by its
    // 64-byte digest, while one of exactly 72 bytes goes in as it is.
    if (keyLen > kLongestKey) {
        SHA512(key, keyLen, digest);
        used = digest;
        usedLength = SHA512_DIGEST_LENGTH;
    }
    BF_set_key(&schedule.key, usedLength, used);
    unsigned char ivDigest[SHA256_DIGEST_LENGTH];
    // The vector comes from the key as given, even where the schedule uses its digest, so both
    // directions arrive at the same one without exchanging it.
    SHA256(key, keyLen, ivDigest);
    std::memcpy(schedule.iv, ivDigest, sizeof schedule.iv);
    return schedule;
}

void Run(const std::uint8_t* key, std::uint32_t keyLen, const std::uint8_t* in, std::uint8_t* out, std::uint32_t n,
         std::int32_t mode, int direction) {
    if (n % 8 != 0 || keyLen == 0 || mode < 0 || mode > 2) {
        std::fill_n(out, n, 0);
        return;
    }
    Schedule schedule = MakeSchedule(key, keyLen);
    switch (mode) {
    case 0:
        for (std::uint32_t i = 0; i < n; i += 8) BF_ecb_encrypt(in + i, out + i, &schedule.key, direction);
        break;
    case 1: BF_cbc_encrypt(in, out, n, &schedule.key, schedule.iv, direction); break;
    default: {
        int used = 0;
        BF_cfb64_encrypt(in, out, n, &schedule.key, schedule.iv, &used, direction);
    }
    }
    OPENSSL_cleanse(&schedule, sizeof schedule);
}

} // namespace

extern "C" {

EXPORTED std::int32_t MyLibTest(std::int32_t value) {
    // Unsigned addition wraps, so the largest value gives the smallest one; the signed sum would
    // be undefined there.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1);
}

// Key derivation in counter mode (NIST SP 800-108) over HMAC-SHA-256, keyed by the extract step of HKDF.
EXPORTED void MyLibDeriveKey(const std::uint8_t* p1, std::int32_t len1, const std::uint8_t* p2, std::int32_t len2,
                             std::uint8_t* outBytes) {
    if (len1 < 0 || len2 < 0) return;
    // With len1 = 10 and len2 = 20 this is 40 bytes: the first 32-byte block is copied whole, and
    // the second gives its first 8.
    const std::size_t total = static_cast<std::size_t>(len2) + 2 * static_cast<std::size_t>(len1);
    unsigned char prk[EVP_MAX_MD_SIZE];
    unsigned prkLength = 0;
    static const unsigned char kEmpty = 0;
    HMAC(EVP_sha256(), len1 ? p1 : &kEmpty, len1, len2 ? p2 : &kEmpty, static_cast<std::size_t>(len2), prk, &prkLength);

    // The label's closing zero counts too, so the message is 17 + 4 = 21 bytes. Leaving it out
    // would change every derived key.
    std::vector<unsigned char> message(sizeof kLabel + 4);
    std::memcpy(message.data(), kLabel, sizeof kLabel);
    for (std::uint32_t counter = 1, done = 0; done < total; ++counter) {
        // The counter goes in with its highest byte first, whatever the machine's byte order: 1
        // becomes 0, 0, 0, 1.
        for (int i = 0; i < 4; ++i) message[sizeof kLabel + i] = static_cast<unsigned char>(counter >> (24 - 8 * i));
        unsigned char block[EVP_MAX_MD_SIZE];
        unsigned blockLength = 0;
        HMAC(EVP_sha256(), prk, static_cast<int>(prkLength), message.data(), message.size(), block, &blockLength);
        const std::size_t take = std::min<std::size_t>(blockLength, total - done);
        std::memcpy(outBytes + done, block, take);
        done += static_cast<std::uint32_t>(take);
    }
    OPENSSL_cleanse(prk, sizeof prk);
}

EXPORTED void MyLibEncrypt(const std::uint8_t* ucKey, std::uint32_t keyLen, const std::uint8_t* inBytes,
                           std::uint8_t* outBytes, std::uint32_t n, std::int32_t iMode) {
    Run(ucKey, keyLen, inBytes, outBytes, n, iMode, BF_ENCRYPT);
}

EXPORTED void MyLibDecrypt(const std::uint8_t* ucKey, std::uint32_t keyLen, const std::uint8_t* inBytes,
                           std::uint8_t* outBytes, std::uint32_t n, std::int32_t iMode) {
    Run(ucKey, keyLen, inBytes, outBytes, n, iMode, BF_DECRYPT);
}
}
