#pragma once

#include "apps/tarsk-pack/Packer.h"
#include "client/core/ioo.h"
#include "client/net/NetworkManager.h"
#include "client/script/LuaScriptMgr.h"
#include "tests/client/core/CoreTest.h"

#include <asio.hpp>

namespace tarsk::test {

/// A game server on a free loopback port that takes one connection at a time. The test says what it sends and
/// reads what it was sent; it runs on a thread of its own.
class PeerServer {
public:
    PeerServer();
    ~PeerServer();

    int Port() const { return port_; }
    /// Waits for a client, at most half a minute.
    bool Accept();
    void Send(ByteView bytes);
    void CloseClient();
    /// Whether the client has ended the connection that the server accepted `back` connections ago (0 for the
    /// latest), waiting for it at most half a minute.
    bool Ended(std::size_t back);
    /// At least `count` bytes that the client sent since the last call, or what came within half a minute.
    Bytes Receive(std::size_t count);

private:
    asio::io_context context_;
    asio::ip::tcp::acceptor acceptor_;
    std::vector<std::unique_ptr<asio::ip::tcp::socket>> clients_;
    asio::ip::tcp::socket* client_ = nullptr;
    int port_ = 0;
};

/// The base game with a start that records every call of the network's two script functions, booted through the
/// whole chain, so that the scripts reach the network manager as a game does.
class NetTest : public CoreTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    std::optional<LuaValues> Run(const std::string& chunk) { return ioo::gameManager()->LuaMgr()->DoString(chunk); }
    /// The first result of `return <expression>`, as text: numbers in Lua's own form, byte strings as they are.
    std::string Eval(const std::string& expression);
    /// The script error that the chunk raises; empty when there is none.
    std::string ErrorOfRun(const std::string& chunk);
    /// The calls so far, one text each: "socket 101 connect", "http 9001 reply", "socket 7 sn=3 abc".
    std::vector<std::string> Calls();
    /// Steps until at least `count` calls were made.
    bool StepUntilCalls(std::size_t count);

    NetworkManager& network() { return *ioo::networkManager(); }

private:
    static inline TempFolder* packed_ = nullptr;
};

} // namespace tarsk::test
