#pragma once

#include <cstdint>

/// The native utility library, loaded by the name "mylib" at run time: Blowfish in three modes and the key material
/// for it. The client deciphers enciphered bundles with it, and the packer enciphers them with it, so the two agree
/// for as long as they load the same library.
///
/// Byte arrays are pointers to their first byte. Nothing here keeps a pointer past the call, and any thread may call.
extern "C" {

/// The argument plus one: whoever loaded the library can see that it answers.
std::int32_t MyLibTest(std::int32_t value) __asm__("_MyTest");

/// Fills `outBytes`, which holds `len2 + 2 * len1` bytes, with key material from the key-derivation text `p1` and a
/// key text `p2`. Every byte depends on the whole of both, so Blowfish, which reads only the first 72 bytes of a key,
/// still depends on all of it. The same inputs always give the same bytes.
void MyLibDeriveKey(const std::uint8_t* p1, std::int32_t len1, const std::uint8_t* p2, std::int32_t len2,
                    std::uint8_t* outBytes) __asm__("_GetDllVersion");

/// `n` bytes, a multiple of 8, from `inBytes` to `outBytes`, which may be the same array. `iMode` is 0 for ECB, 1 for
/// CBC and 2 for 64-bit CFB; the initial vector of the last two is the first 8 bytes of the key's SHA-256. A key
/// longer than the 72 bytes that Blowfish uses is first reduced to its SHA-512, so that each of its bytes counts.
/// An unknown mode, a length that is no multiple of 8 or an empty key leaves `outBytes` all zeros.
void MyLibEncrypt(const std::uint8_t* ucKey, std::uint32_t keyLen, const std::uint8_t* inBytes, std::uint8_t* outBytes,
                  std::uint32_t n, std::int32_t iMode) __asm__("_BlowfishEncrypt");
void MyLibDecrypt(const std::uint8_t* ucKey, std::uint32_t keyLen, const std::uint8_t* inBytes, std::uint8_t* outBytes,
                  std::uint32_t n, std::int32_t iMode) __asm__("_BlowfishDecrypt");
}
