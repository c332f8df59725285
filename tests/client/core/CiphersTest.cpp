/*
 * Checks the digest, the text encoding and the block cipher against known vectors, and then the
 * rules these vectors do not cover. For the cipher, Encipher and Decipher are tested on bare words
 * first; Rotate and Reversal add the byte packing, the key sizing and a stored length on top of
 * them. Reversal has no other check than that length, so the last case walks through the inputs
 * where it does and does not fit.
 */
#include "client/core/ciphers/Base64.h"
#include "client/core/ciphers/MD5Helper.h"
#include "client/core/ciphers/XYZ3DRotator.h"
#include "engine/base/Text.h"

#include <gmock/gmock.h>

namespace tarsk::test {
namespace {

using namespace testing;

Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    // Takes two digits at a time; an odd digit at the end would be dropped. stoi throws on a pair
    // that does not start with a hex digit.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// The test suite of RFC 1321, appendix A.5.
TEST(MD5, DigestsAgreeWithTheRfcSuiteForTextAndBytes) {
    const std::pair<std::string_view, std::string_view> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [message, digest] : suite) {
        EXPECT_EQ(MD5Helper::GetMd5Hash(message), digest) << message;
        // The text and the byte overload have to agree on the same content.
        EXPECT_EQ(MD5Helper::GetMd5Hash(engine::AsBytes(message)), digest) << message;
    }
}

TEST(MD5, VerifyingIgnoresTheCaseOfTheDigestButNotItsDigits) {
    EXPECT_TRUE(MD5Helper::VerifyMd5Hash("abc", "900150983CD24FB0D6963F7D28E17F72"));
    // Differs from the right digest in the last digit alone, 3 for 2.
    EXPECT_FALSE(MD5Helper::VerifyMd5Hash("abc", "900150983cd24fb0d6963f7d28e17f73"));
    EXPECT_FALSE(MD5Helper::VerifyMd5Hash(engine::AsBytes("abc"), ""));
}

// The test vectors of RFC 4648, section 10.
TEST(Base64, EncodingAndDecodingAgreeWithTheRfcVectors) {
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [text, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(text), encoded);
        EXPECT_EQ(Base64::Decode(encoded), text);
    }
}

TEST(Base64, TextOutsideAsciiTravelsAsItsUtf8Bytes) {
    // "é" is C3 A9 in UTF-8, and "한" is ED 95 9C.
    EXPECT_EQ(Base64::Encode("\xC3\xA9"), "w6k=");
    EXPECT_EQ(Base64::EncodeBytes(FromHex("ed959c")), "7ZWc");
    EXPECT_EQ(Base64::Decode(Base64::Encode("é 한 中")), "é 한 中");
    EXPECT_EQ(Base64::Decode("/w=="), "\xEF\xBF\xBD") << "a byte that is no UTF-8 reads as U+FFFD";
}

TEST(Base64, WhiteSpaceIsPassedOverAndOtherFaultsAreRefused) {
    EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmFy\t"), "foobar");
    // In order: a group cut short, a foreign character, too much padding, data after padding,
    // padding in front, three pads in a later group, and the "-" of the URL alphabet, which this
    // decoder does not take.
    for (const char* bad : {"Zm9", "Zm9v!", "Z===", "Zg=a", "=Zg=", "Zm9vY===", "Zm-v"}) {
        EXPECT_THROW(Base64::DecodeToBytes(bad), Error) << bad;
    }
}

std::vector<std::uint32_t> Words(std::initializer_list<std::uint32_t> words) {
    return words;
}

// Test vectors published with XXTEA implementations, as words; keys are given as bytes.
TEST(XXTEA, TheCipherAgreesWithPublishedVectors) {
    struct Vector {
        std::string_view key;
        std::vector<std::uint32_t> plain;
        std::vector<std::uint32_t> cipher;
    };
    const Vector vectors[] = {
        {"00000000000000000000000000000000", Words({0x00000000, 0x00000000}), Words({0x053704ab, 0x575d8c80})},
        {"0102040810204080fffefcf8f0e0c080", Words({0x00000000, 0x00000000}), Words({0xe28be7d1, 0x8a7246c7})},
        {"9e3779b99b9773e9b979379e6b695156", Words({0xffffffff, 0xffffffff}), Words({0xa80eed67, 0xc53f97e8})},
    };
    for (const Vector& vector : vectors) {
        std::vector<std::uint32_t> words = vector.plain;
        XYZ3DRotator::Encipher(words, FromHex(vector.key));
        EXPECT_THAT(words, ElementsAreArray(vector.cipher)) << vector.key;
        // Both calls work in place, so this starts from the enciphered words and has to bring back
        // the plain ones.
        XYZ3DRotator::Decipher(words, FromHex(vector.key));
        EXPECT_THAT(words, ElementsAreArray(vector.plain)) << vector.key;
    }
}

TEST(XXTEA, RotateAppendsTheLengthAndFillsTheLastWord) {
    const Bytes key = engine::ToBytes("0123456789abcdef");
    // Data is filled up to whole words and one more word holds its length: 5 bytes take 2 words
    // plus 1, so 12 bytes, and 8 bytes take the same. Empty data is the exception and stays empty,
    // without a length word.
    const std::pair<std::size_t, std::size_t> sizes[] = {{0, 0}, {1, 8}, {4, 8}, {5, 12}, {8, 12}, {9, 16}};
    for (const auto& [plain, cipher] : sizes) {
        const Bytes data(plain, 0x5A);
        const Bytes rotated = XYZ3DRotator::Rotate(data, key);
        EXPECT_EQ(rotated.size(), cipher) << plain;
        EXPECT_EQ(XYZ3DRotator::Reversal(rotated, key), data) << plain;
    }

    // Five bytes: two words of data, the second filled with zeros, then the length.
    std::vector<std::uint32_t> words = Words({0x04030201, 0x00000005, 5});
    XYZ3DRotator::Encipher(words, key);
    Bytes expected;
    for (const std::uint32_t word : words) {
        // Words are written lowest byte first, which is also why the bytes 1, 2, 3, 4 appear above
        // as 0x04030201.
        for (int shift = 0; shift < 32; shift += 8) expected.push_back(static_cast<std::uint8_t>(word >> shift));
    }
    EXPECT_EQ(XYZ3DRotator::Rotate(Bytes{1, 2, 3, 4, 5}, key), expected);
}

TEST(XXTEA, KeysAreFilledOrCutToSixteenBytesAndTextKeysAreTheirUtf8) {
    const Bytes data = engine::ToBytes("some secret of the scripts");
    const Bytes twenty = engine::ToBytes("0123456789abcdefGHIJ");
    // Of the twenty key bytes just the first sixteen count, so "GHIJ" changes nothing.
    EXPECT_EQ(XYZ3DRotator::Rotate(data, twenty), XYZ3DRotator::Rotate(data, engine::AsBytes("0123456789abcdef")));
    Bytes three = {7, 8, 9};
    Bytes filled = three;
    // resize appends zero bytes, which is the filling a short key is expected to get.
    filled.resize(16);
    EXPECT_EQ(XYZ3DRotator::Rotate(data, three), XYZ3DRotator::Rotate(data, filled));
    EXPECT_EQ(XYZ3DRotator::Rotate(data, {}), XYZ3DRotator::Rotate(data, Bytes(16)));
    // Guards against a short key being dropped altogether, which the comparisons above would not
    // notice on their own.
    EXPECT_NE(XYZ3DRotator::Rotate(data, three), XYZ3DRotator::Rotate(data, Bytes(16)));
}

TEST(XXTEA, ReversalRefusesWhatTheLengthInsideDoesNotFit) {
    const Bytes key = engine::ToBytes("key");
    const Bytes rotated = XYZ3DRotator::Rotate(engine::AsBytes("twelve bytes"), key);
    // Another key deciphers to other words, and the last of them is then no length that fits the
    // data, so the result is none rather than garbled bytes.
    EXPECT_EQ(XYZ3DRotator::Reversal(rotated, engine::AsBytes("another key")), std::nullopt);
    Bytes damaged = rotated;
    // One flipped bit in the last word spoils the deciphered length in the same way.
    damaged.back() ^= 0x80;
    EXPECT_EQ(XYZ3DRotator::Reversal(damaged, key), std::nullopt);

    // One word is not deciphered: all zeros is the length 0.
    EXPECT_THAT(XYZ3DRotator::Reversal(Bytes(4), key), Optional(IsEmpty()));
    EXPECT_THAT(XYZ3DRotator::Reversal(Bytes(1), key), Optional(IsEmpty()));
    // Three bytes are filled up to the word 1, which claims one byte of data where no data word
    // precedes it. The single zero byte above becomes the length 0 and is accepted as empty.
    EXPECT_EQ(XYZ3DRotator::Reversal(Bytes{1, 0, 0}, key), std::nullopt);
    EXPECT_THAT(XYZ3DRotator::Reversal({}, key), Optional(IsEmpty()));
}

} // namespace
} // namespace tarsk::test
