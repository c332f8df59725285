#include "client/net/Encrypter.h"
#include "client/net/NetworkEvents.h"
#include "client/ui/UIManager.h"
#include "tests/client/net/NetTest.h"

namespace tarsk::test {
namespace {

Bytes Hex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

TEST(Cipher, TheKeystreamAgreesWithThePublishedVectors) {
    // RFC 6229: the keystream is what enciphering zeros gives.
    const struct {
        std::string_view key;
        std::size_t offset;
        std::string_view stream;
    } cases[] = {
        {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
        {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
        {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
    };
    for (const auto& [key, offset, stream] : cases) {
        const Bytes zeros(offset + 16, 0);
        const Bytes enciphered = Encrypter::Crypt(zeros, Encrypter::Init(Hex(key)));
        EXPECT_EQ(Bytes(enciphered.begin() + static_cast<std::ptrdiff_t>(offset), enciphered.end()), Hex(stream))
            << key << " at " << offset;

        // The keystream made once per key gives the same, also past what it has made in advance.
        Bytes long_(FrameCipher::kPrepared + 40, 0);
        FrameCipher(Hex(key)).Apply(long_);
        EXPECT_EQ(long_, Encrypter::Crypt(Bytes(long_.size(), 0), Encrypter::Init(Hex(key))));
    }
    EXPECT_THROW(Encrypter::Init({}), Error);
}

TEST(AddressAnswer, OnlyAnAnswerTaggedIPv6ReplacesTheHost) {
    const struct {
        std::string_view answer;
        std::string host;
        bool ipv6;
    } cases[] = {
        {"::1&&ipv6", "::1", true},
        {"2001:db8::7&&ipv6&&extra", "2001:db8::7", true},
        {"game.example&&ipv4", "game.example", false},
        {"10.0.0.1", "game.example", false},
        {"", "game.example", false},
        {"::1&&ipv6x", "game.example", false},
    };
    for (const auto& [answer, host, ipv6] : cases) {
        EXPECT_EQ(SocketClient::ReadIPType(answer, "game.example"), std::pair(host, ipv6)) << answer;
    }
}

/// A frame as the server writes it, from the layout alone.
Bytes Frame(int msgId, std::optional<int> sn, std::string_view payload, const std::optional<Bytes>& key) {
    Bytes body{static_cast<std::uint8_t>(msgId), static_cast<std::uint8_t>(msgId >> 8)};
    if (sn) body.insert(body.end(), {static_cast<std::uint8_t>(*sn), static_cast<std::uint8_t>(*sn >> 8)});
    body.insert(body.end(), payload.begin(), payload.end());
    if (key) body = Encrypter::Crypt(body, Encrypter::Init(*key));
    Bytes frame;
    for (int i = 0; i < (sn ? 4 : 2); ++i) frame.push_back(static_cast<std::uint8_t>(body.size() >> (8 * i)));
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

class Socket : public NetTest {
protected:
    /// Connects through the script door and waits for the server to accept and the scripts to hear of it.
    void Connect() {
        Run(fmt::format("ioo.networkManager:SendConnect('127.0.0.1', {}, '')", server.Port()));
        Step();
        ASSERT_TRUE(server.Accept());
        ASSERT_TRUE(StepUntilCalls(1));
        ASSERT_THAT(Calls(), ElementsAre("socket 101 connect"));
        Run("calls = {}");
    }

    PeerServer server;
};

TEST_F(Socket, FramesSplitAtEveryByteBoundaryArriveWholeInBothFormsWithAndWithoutTheCipher) {
    const Bytes key = {7, 1, 200, 33, 9};
    for (const bool withSN : {false, true}) {
        for (const bool ciphered : {false, true}) {
            SCOPED_TRACE(fmt::format("serial numbers {}, cipher {}", withSN, ciphered));
            Connect();
            Run(fmt::format("ioo.networkManager.TcpWithMsgSN = {}", withSN));
            Run(ciphered ? "ioo.networkManager.EncrypterKey = {7, 1, 200, 33, 9}"
                         : "ioo.networkManager.EncrypterKey = nil");
            const std::optional<Bytes> used = ciphered ? std::optional(key) : std::nullopt;
            const std::optional<int> sn1 = withSN ? std::optional(3) : std::nullopt;
            const std::optional<int> sn2 = withSN ? std::optional(65535) : std::nullopt;
            // Two with the same body, which must look the same on the wire, then an empty one.
            const std::vector<Bytes> frames = {Frame(513, sn1, "abc", used), Frame(513, sn1, "abc", used),
                                               Frame(8999, sn2, "", used)};
            EXPECT_EQ(frames[0], frames[1]);

            std::size_t calls = 0;
            for (const Bytes& frame : frames) {
                for (std::size_t i = 0; i < frame.size(); ++i) {
                    server.Send({&frame[i], 1});
                    const bool last = i + 1 == frame.size();
                    if (last) ++calls;
                    ASSERT_TRUE(StepUntil([&] {
                        return network().Socket().RemainingBytes() == (last ? 0 : i + 1) && Calls().size() == calls;
                    })) << "after byte "
                        << i;
                }
            }
            const std::string sn = withSN ? " sn=3" : "";
            EXPECT_THAT(Calls(), ElementsAre("socket 513" + sn + " abc", "socket 513" + sn + " abc",
                                             std::string("socket 8999") + (withSN ? " sn=65535 " : " ")));
            Run("calls = {}");
        }
    }
}

TEST_F(Socket, SeveralFramesInOneReadArriveInOrderAndAnEmptyLengthIsSkipped) {
    Connect();
    Bytes stream = Frame(1, std::nullopt, "one", std::nullopt);
    stream.insert(stream.end(), {0, 0});
    const Bytes two = Frame(2, std::nullopt, "two", std::nullopt);
    stream.insert(stream.end(), two.begin(), two.end());
    // A length field alone waits, even one of 0.
    stream.insert(stream.end(), {0, 0});
    server.Send(stream);
    ASSERT_TRUE(StepUntilCalls(2));
    EXPECT_THAT(Calls(), ElementsAre("socket 1 one", "socket 2 two"));
    EXPECT_EQ(network().Socket().RemainingBytes(), 2u);
}

TEST_F(Socket, AFrameThatCannotBeSplitEndsTheConnectionWithAnException) {
    const struct {
        bool withSN;
        Bytes bytes;
    } cases[] = {
        {false, {1, 0, 9}},
        {true, {3, 0, 0, 0, 1, 2, 3}},
        // Longer than 16 MiB: refused before it is buffered.
        {true, {1, 0, 0, 1, 5, 0}},
    };
    for (const auto& [withSN, bytes] : cases) {
        Connect();
        Run(fmt::format("ioo.networkManager.TcpWithMsgSN = {}", withSN));
        server.Send(bytes);
        ASSERT_TRUE(StepUntilCalls(1));
        EXPECT_THAT(Calls(), ElementsAre(StartsWith("socket 102 ")));
        EXPECT_FALSE(network().IsSocketConnected());
        Run("calls = {}");
    }
}

TEST_F(Socket, ThePeerClosingGivesDisconnectAndAClosedPortGivesNothing) {
    Connect();
    server.CloseClient();
    ASSERT_TRUE(StepUntilCalls(1));
    EXPECT_THAT(Calls(), ElementsAre("socket 103 bytesRead < 1"));
    EXPECT_FALSE(network().IsSocketConnected());

    Run("calls = {}");
    const int closedPort = [] {
        PeerServer gone;
        return gone.Port();
    }();
    Run(fmt::format("ioo.networkManager:SendConnect('127.0.0.1', {}, '')", closedPort));
    Step(30);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_FALSE(network().IsSocketConnected());
}

TEST_F(Socket, AClosedConnectionTellsNothingAndForgetsItsBytes) {
    Connect();
    server.Send(Bytes{10, 0, 1, 0});
    ASSERT_TRUE(StepUntil([&] { return network().Socket().RemainingBytes() == 4; }));
    Run("ioo.networkManager:CloseSocket()");
    EXPECT_EQ(network().Socket().RemainingBytes(), 0u);
    EXPECT_FALSE(network().IsSocketConnected());
    Step(10);
    EXPECT_THAT(Calls(), IsEmpty());

    EXPECT_TRUE(server.Ended(0));
}

TEST_F(Socket, AnyCloseUnblocksInputOnTheMainThread) {
    for (const bool byPeer : {false, true}) {
        Connect();
        ioo::uiManager()->DisableControl();
        if (byPeer) {
            server.CloseClient();
            ASSERT_TRUE(StepUntilCalls(1));
        } else {
            Run("ioo.networkManager:CloseSocket()");
            EXPECT_TRUE(ioo::uiManager()->IsControlEnable());
            Step();
        }
        EXPECT_FALSE(ioo::uiManager()->IsControlEnable()) << byPeer;
        Run("calls = {}");
    }
}

TEST_F(Socket, ANewConnectEndsTheEarlierSocketAndForgetsItsBytes) {
    Connect();
    server.Send(Bytes{9, 0, 5, 0});
    ASSERT_TRUE(StepUntil([&] { return network().Socket().RemainingBytes() == 4; }));
    Run(fmt::format("ioo.networkManager:SendConnect('127.0.0.1', {}, '')", server.Port()));
    Step();
    ASSERT_TRUE(server.Accept());
    EXPECT_TRUE(server.Ended(1));
    ASSERT_TRUE(StepUntilCalls(1));
    EXPECT_EQ(network().Socket().RemainingBytes(), 0u);
    server.Send(Frame(4, std::nullopt, "new", std::nullopt));
    ASSERT_TRUE(StepUntilCalls(2));
    EXPECT_THAT(Calls(), ElementsAre("socket 101 connect", "socket 4 new"));
}

TEST_F(Socket, SentFramesReachThePeerInOrderInTheirFormWithTheKeyOfTheirTime) {
    Run(fmt::format("ioo.networkManager:SendConnect('127.0.0.1', {}, '')", server.Port()));
    Run("ioo.networkManager:SendSocketMsg(1, 'early')");
    Step();
    EXPECT_THAT(Lines(), Contains("WriteMessage failed because not connected."));
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(StepUntilCalls(1));

    Run(R"(
        local n = ioo.networkManager
        n:SendSocketMsg(258, 'clear\0bytes')
        n.EncrypterKey = {1, 2, 3}
        n:SendSocketMsgWithSN(7, 40000, 'ciphered')
        n:SendSocketMsg(65535, '')
    )");
    Step();
    Bytes expected = Frame(258, std::nullopt, std::string_view("clear\0bytes", 11), std::nullopt);
    const Bytes key = {1, 2, 3};
    for (const Bytes& frame : {Frame(7, 40000, "ciphered", key), Frame(65535, std::nullopt, "", key)}) {
        expected.insert(expected.end(), frame.begin(), frame.end());
    }
    EXPECT_EQ(server.Receive(expected.size()), expected);
    EXPECT_THAT(Lines(), IsSupersetOf({"SendSocketMsg 258", "SendSocketMsgWithSN 7 SN:40000"}));
}

TEST_F(Socket, ASendThatDoesNotFitItsFieldsFailsInTheScriptAndQueuesNothing) {
    Connect();
    const auto error = [&](const std::string& call) {
        try {
            Run(call);
        } catch (const LuaScriptError& failure) {
            return std::string(failure.what());
        }
        return std::string();
    };
    EXPECT_THAT(error("ioo.networkManager:SendSocketMsg(1, string.rep('x', 65534))"), HasSubstr("overflow"));
    EXPECT_THAT(error("ioo.networkManager:SendSocketMsg(65536, '')"), HasSubstr("overflow"));
    EXPECT_THAT(error("ioo.networkManager:SendSocketMsgWithSN(1, -1, '')"), HasSubstr("overflow"));
    EXPECT_THAT(error("ioo.networkManager.EncrypterKey = {}"), HasSubstr("empty"));
    EXPECT_EQ(error("ioo.networkManager:SendSocketMsg(1, string.rep('x', 65533))"), "");
    Step();
    const Bytes received = server.Receive(65537);
    ASSERT_EQ(received.size(), 65537u);
    EXPECT_EQ(received[0], 0xFF);
    EXPECT_EQ(received[1], 0xFF);
}

TEST_F(Socket, CommandsClearedBeforeTheNetworkStepAreNeverRun) {
    Connect();
    Run("ioo.networkManager:SendSocketMsg(1, 'dropped') ioo.networkManager:ClearSocketEvents()");
    Run("ioo.networkManager:SendSocketMsg(2, 'kept')");
    Step();
    EXPECT_EQ(server.Receive(8), Frame(2, std::nullopt, "kept", std::nullopt));
}

TEST_F(Socket, QuittingUnderTrafficEndsCleanly) {
    Connect();
    Run("for i = 1, 200 do ioo.networkManager:SendSocketMsg(i, string.rep('p', 1000)) end");
    Step();
    for (int i = 0; i < 50; ++i) server.Send(Frame(i, std::nullopt, "to the scripts", std::nullopt));
    Run(fmt::format("ioo.networkManager:SendConnect('127.0.0.1', {}, '')", server.Port()));
    Quit();
}

class Pump : public NetTest {};

TEST_F(Pump, EventsGoByKeyAloneAndSerialNumberedOnesWaitForTheirMode) {
    Run(R"(
        NetworkManager.AddEvent(-5, 'negative')
        NetworkManager.AddEvent(9000, 'http')
        NetworkManager.AddEvent(8999, 4, 'numbered')
    )");
    Step();
    EXPECT_THAT(Calls(), ElementsAre("socket -5 negative", "http 9000 http"));
    Run("ioo.networkManager.TcpWithMsgSN = true");
    Step();
    EXPECT_THAT(Calls(), ElementsAre("socket -5 negative", "http 9000 http", "socket 8999 sn=4 numbered"));

    Run("calls = {}");
    EXPECT_THAT(ErrorOfRun("NetworkManager.AddEvent(1)"),
                HasSubstr("invalid arguments to method: Com.Orvel.Framework.Net.NetworkManager.AddEvent"));
    EXPECT_THAT(ErrorOfRun("NetworkManager.New()"),
                HasSubstr("Com.Orvel.Framework.Net.NetworkManager class does not have a constructor function"));
}

TEST_F(Pump, AScriptErrorLosesItsEventAndTheRestComeNextFrame) {
    Run("failOn = 1 NetworkManager.AddEvent(1, 'a') NetworkManager.AddEvent(2, 'b') NetworkManager.AddEvent(3, 'c')");
    Step();
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("refused 1")));
    EXPECT_THAT(Calls(), ElementsAre("socket 1 a"));
    Step();
    EXPECT_THAT(Calls(), ElementsAre("socket 1 a", "socket 2 b", "socket 3 c"));
}

} // namespace
} // namespace tarsk::test
