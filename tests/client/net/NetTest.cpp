#include "tests/client/net/NetTest.h"

#include "client/core/GameManager.h"
#include "engine/base/Text.h"

#include <chrono>

namespace tarsk::test {

using asio::ip::tcp;
using namespace std::chrono_literals;

PeerServer::PeerServer() : acceptor_(context_, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    port_ = acceptor_.local_endpoint().port();
}

PeerServer::~PeerServer() = default;

bool PeerServer::Accept() {
    clients_.push_back(std::make_unique<tcp::socket>(context_));
    client_ = clients_.back().get();
    bool accepted = false;
    acceptor_.async_accept(*client_, [&](const asio::error_code& error) { accepted = !error; });
    context_.restart();
    context_.run_for(30s);
    return accepted;
}

void PeerServer::Send(ByteView bytes) {
    asio::write(*client_, asio::buffer(bytes.data(), bytes.size()));
}

bool PeerServer::Ended(std::size_t back) {
    tcp::socket& socket = *clients_[clients_.size() - 1 - back];
    std::array<std::uint8_t, 256> buffer{};
    bool ended = false;
    std::function<void()> read = [&] {
        socket.async_read_some(asio::buffer(buffer), [&](const asio::error_code& error, std::size_t) {
            if (error) {
                ended = true;
            } else {
                read();
            }
        });
    };
    read();
    context_.restart();
    context_.run_for(30s);
    return ended;
}

void PeerServer::CloseClient() {
    client_->close();
}

Bytes PeerServer::Receive(std::size_t count) {
    Bytes received;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    std::array<std::uint8_t, 4096> buffer{};
    while (received.size() < count && std::chrono::steady_clock::now() < deadline) {
        bool done = false;
        client_->async_read_some(asio::buffer(buffer), [&](const asio::error_code& error, std::size_t n) {
            if (!error)
                received.insert(received.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
            done = true;
        });
        context_.restart();
        context_.run_for(deadline - std::chrono::steady_clock::now());
        if (!done) break;
    }
    return received;
}

void NetTest::SetUpTestSuite() {
    packed_ = new TempFolder;
    packed_->Write("game/content/Lua/sys/Start.lua", R"(
        import('Com.Orvel.Framework.Net.NetworkManager')
        import('Com.Orvel.Framework.Utils.ioo')
        import('Component') import('Object') import('Com.Orvel.Framework.Utils.ByteBuffer')
        ByteBuffer = Com.Orvel.Framework.Utils.ByteBuffer
        NetworkManager = Com.Orvel.Framework.Net.NetworkManager
        ioo = Com.Orvel.Framework.Utils.ioo
        GameManager = {}
        function GameManager.Start() end
        function GameManager.OnInitOK() end
        function GameManager.OnApplicationQuit() end
        calls = {}
        function bytes(array)
            local t = {}
            for i = 0, array.Length - 1 do t[#t + 1] = array[i] end
            return table.concat(t, ' ')
        end
        local function text(b) return b == nil and 'nil' or b end
        function OnSocketCallBack(key, data, sn)
            calls[#calls + 1] = 'socket ' .. key .. (sn and (' sn=' .. sn) or '') .. ' ' .. text(data)
            if failOn == key then error('refused ' .. key) end
        end
        function OnHttpCallBack(key, data, sn)
            calls[#calls + 1] = 'http ' .. key .. (sn and (' sn=' .. sn) or '') .. ' ' .. text(data)
        end
        function g_StaticLuaScript() return {} end
        function Update() end
        function LateUpdate() end
        function FixedUpdate() end
        function OnLevelWasLoaded() end
    )");
    pack::Packer({.games = {SourceFolder() / "games/base", *packed_ / "game"}, .out = *packed_ / "out"}).Pack();
}

void NetTest::TearDownTestSuite() {
    delete std::exchange(packed_, nullptr);
}

void NetTest::SetUp() {
    options.package = *packed_ / "out/package";
    CoreTest::SetUp();
    // The first scene, as the client starts: its boot object runs the whole chain.
    application->LoadFirstScene();
    ASSERT_TRUE(StepUntil([] { return ioo::gameManager() && ioo::gameManager()->LuaIndex() > 0; }));
    ASSERT_NE(ioo::networkManager(), nullptr);
    ASSERT_NE(ioo::luaMgr(), nullptr);
}

void NetTest::TearDown() {
    CoreTest::TearDown();
}

std::string NetTest::Eval(const std::string& expression) {
    return *Run("return tostring(" + expression + ")")->front().As<std::string>();
}

std::string NetTest::ErrorOfRun(const std::string& chunk) {
    try {
        Run(chunk);
    } catch (const LuaScriptError& failure) {
        return failure.what();
    }
    return {};
}

std::vector<std::string> NetTest::Calls() {
    std::vector<std::string> calls;
    const auto values = Run("return table.concat(calls, '\\n')");
    for (const std::string& line : engine::Split(*values->front().As<std::string>(), '\n')) {
        if (!line.empty()) calls.push_back(line);
    }
    return calls;
}

bool NetTest::StepUntilCalls(std::size_t count) {
    return StepUntil([&] { return Calls().size() >= count; });
}

} // namespace tarsk::test
