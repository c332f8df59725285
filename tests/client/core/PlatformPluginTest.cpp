#include "client/core/native/PlatformPlugin.h"

#include "engine/base/Text.h"
#include "engine/device/Activity.h"
#include "tests/support/engine/EngineTest.h"

namespace tarsk::test {
namespace {

using Mode = PlatformPlugin::BlowfishMode;

constexpr std::string_view kKeyText = "a derivation text of forty-three characters";

Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

class NativeLibrary : public EngineTest {
protected:
    void SetUp() override { StartWith(kKeyText); }

    void StartWith(std::string_view keyText) {
        Quit();
        folder.Write("package/settings.json", fmt::format(R"({{"keys": {{"derivation": "{}"}}}})", keyText));
        Start();
        PlatformPlugin::Init();
    }
};

TEST_F(NativeLibrary, BlowfishAgreesWithThePublishedVectorsInEcbMode) {
    // Eric Young's test vectors: key, clear text, cipher text.
    const std::string_view vectors[][3] = {
        {"0000000000000000", "0000000000000000", "4ef997456198dd78"},
        {"ffffffffffffffff", "ffffffffffffffff", "51866fd5b85ecb8a"},
        {"3000000000000000", "1000000000000001", "7d856f9a613063f2"},
        {"1111111111111111", "1111111111111111", "2466dd878b963c9d"},
        {"0123456789abcdef", "1111111111111111", "61f9c3802281b096"},
        {"fedcba9876543210", "0123456789abcdef", "0aceab0fc6a0a28d"},
        {"7ca110454a1a6e57", "01a1d6d039776742", "59c68245eb05282b"},
        {"0131d9619dc1376e", "5cd54ca83def57da", "b1b8cc0b250f09a0"},
        // Keys of 1, 2, 8, 16 and 24 bytes from the set for key lengths.
        {"f0", "fedcba9876543210", "f9ad597c49db005e"},
        {"f0e1", "fedcba9876543210", "e91d21c1d961a6d6"},
        {"f0e1d2c3b4a59687", "fedcba9876543210", "e87a244e2cc85e82"},
        {"f0e1d2c3b4a5968778695a4b3c2d1e0f", "fedcba9876543210", "93142887ee3be15c"},
        {"f0e1d2c3b4a5968778695a4b3c2d1e0f0011223344556677", "fedcba9876543210", "05044b62fa52d080"},
    };
    for (const auto& [key, clear, cipher] : vectors) {
        EXPECT_EQ(engine::Hex(PlatformPlugin::BlowfishEncrypt(FromHex(key), FromHex(clear), Mode::ECB)), cipher) << key;
        EXPECT_EQ(engine::Hex(PlatformPlugin::BlowfishDecrypt(FromHex(key), FromHex(cipher), Mode::ECB)), clear) << key;
    }
}

TEST_F(NativeLibrary, EachModeRoundTripsOverDataPaddedWithZeros) {
    const Bytes key = PlatformPlugin::GetDllVersion(engine::AsBytes("0123456789abcdef0123456789abcdef"));
    const Bytes seventeen = engine::ToBytes("seventeen bytes!!");
    Bytes padded = seventeen;
    padded.resize(24);
    for (const Mode mode : {Mode::ECB, Mode::CBC, Mode::CFB}) {
        const Bytes enciphered = PlatformPlugin::BlowfishEncrypt(key, seventeen, mode);
        EXPECT_EQ(enciphered.size(), 24u);
        EXPECT_NE(enciphered, padded);
        EXPECT_EQ(PlatformPlugin::BlowfishDecrypt(key, enciphered, mode), padded);
        EXPECT_EQ(PlatformPlugin::BlowfishDecrypt(key, PlatformPlugin::BlowfishEncrypt(key, padded, mode), mode),
                  padded);
        EXPECT_EQ(PlatformPlugin::BlowfishDecrypt(key, Bytes(16), mode).size(), 16u);
    }
    EXPECT_THAT(PlatformPlugin::BlowfishEncrypt(key, {}, Mode::CBC), IsEmpty());
}

TEST_F(NativeLibrary, CbcChainsEachBlockToTheOneBefore) {
    const Bytes key = FromHex("0123456789abcdeff0e1d2c3b4a59687");
    const Bytes twice = engine::ToBytes("same8bytsame8byt");
    const Bytes ecb = PlatformPlugin::BlowfishEncrypt(key, twice, Mode::ECB);
    const Bytes cbc = PlatformPlugin::BlowfishEncrypt(key, twice, Mode::CBC);
    const Bytes cfb = PlatformPlugin::BlowfishEncrypt(key, twice, Mode::CFB);
    EXPECT_EQ(Bytes(ecb.begin(), ecb.begin() + 8), Bytes(ecb.begin() + 8, ecb.end()));
    EXPECT_NE(Bytes(cbc.begin(), cbc.begin() + 8), Bytes(cbc.begin() + 8, cbc.end()));
    EXPECT_NE(cbc, cfb);

    // The second block deciphers, on its own, to the clear text masked with the first enciphered block.
    const Bytes second = PlatformPlugin::BlowfishDecrypt(key, Bytes(cbc.begin() + 8, cbc.end()), Mode::ECB);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(second[i] ^ cbc[i], twice[8 + i]) << i;
}

TEST_F(NativeLibrary, KeyMaterialIsStableAndEveryByteOfBothTextsCounts) {
    const Bytes keyText = engine::ToBytes("0123456789abcdef0123456789abcdef");
    const Bytes material = PlatformPlugin::GetDllVersion(keyText);
    EXPECT_EQ(material.size(), 118u);
    EXPECT_EQ(PlatformPlugin::GetDllVersion(keyText), material);

    // Blowfish reads the first 72 bytes alone; those must change with the last byte of either text.
    const auto used = [](const Bytes& key) { return Bytes(key.begin(), key.begin() + 72); };
    Bytes changed = keyText;
    changed.back() ^= 1;
    EXPECT_NE(used(PlatformPlugin::GetDllVersion(changed)), used(material));
    StartWith("a derivation text of forty-three characterS");
    EXPECT_NE(used(PlatformPlugin::GetDllVersion(keyText)), used(material));
    StartWith(kKeyText);
    EXPECT_EQ(PlatformPlugin::GetDllVersion(keyText), material);
}

TEST_F(NativeLibrary, AKeyLongerThanBlowfishReadsStillCountsWhole) {
    const Bytes data(16, 0x42);
    Bytes key(118, 7);
    const Bytes before = PlatformPlugin::BlowfishEncrypt(key, data, Mode::CBC);
    key[117] = 8;
    EXPECT_NE(PlatformPlugin::BlowfishEncrypt(key, data, Mode::CBC), before);
}

TEST_F(NativeLibrary, WithoutAKeyDerivationTextNoKeyMaterialIsMade) {
    StartWith("");
    EXPECT_THROW(PlatformPlugin::GetDllVersion(engine::AsBytes("key")), Error);
    EXPECT_EQ(PlatformPlugin::MyTest(41), 42);
}

TEST_F(NativeLibrary, WhatThisPlatformLacksLogsAnErrorAndGivesNothing) {
    EXPECT_EQ(PlatformPlugin::GetcarrierName(), "");
    EXPECT_EQ(PlatformPlugin::GetDocumentDir(), std::nullopt);
    EXPECT_FALSE(PlatformPlugin::IsDebugable());
    PlatformPlugin::HttpRequest("http://127.0.0.1/", "", "1");
    EXPECT_THAT(TakeErrors(),
                ElementsAre("not implement!!!", "not implement!!!", "not implement!!!", "not implement!!!"));
    EXPECT_EQ(PlatformPlugin::SkipBackup("/any"), 0);
    EXPECT_EQ(PlatformPlugin::GetIDFA(), engine::Activity::Current().DeviceUniqueIdentifier());
}

} // namespace
} // namespace tarsk::test
