// A message from the game server into the scripts, against the same call made directly.
#include "bench/Benchmarks.h"
#include "bench/Scratch.h"
#include "client/bindings/Bindings.h"
#include "client/core/GameManager.h"
#include "client/core/ioo.h"
#include "client/net/NetworkManager.h"
#include "client/script/LuaScriptMgr.h"
#include "engine/application/Application.h"

#include <asio.hpp>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

namespace tarsk::bench {
namespace {

using asio::ip::tcp;

/// Messages in one round, so that a frame's own cost is spread thin.
constexpr int kMessages = 8192;
constexpr int kMessageId = 513;
constexpr std::size_t kPayload = 64;
const Bytes kKey = {0x13, 0x57, 0x9b, 0xdf, 0x24, 0x68};

/// The base game booted with a counting "OnSocketCallBack", connected to a loopback peer.
class Client {
public:
    Client(const std::string& package, bool ciphered)
        : application_({.package = package,
                        .data = scratch_.Root() / "data",
                        .headless = true,
                        .fixedStep = true,
                        .printLog = std::getenv("TARSK_BENCH_LOG") != nullptr}),
          acceptor_(context_, tcp::endpoint(asio::ip::address_v4::loopback(), 0)), peer_(context_) {
        RegisterBindings();
        // The first scene, as the client starts: its boot object runs the whole chain.
        application_.LoadFirstScene();
        // Asking the locator would make a runtime before the boot chain has its content, so the count is watched.
        const auto started = [] { return ioo::gameManager() && ioo::gameManager()->LuaIndex() > 0; };
        for (int frame = 0; frame < 600 && !started(); ++frame) application_.Step();
        scripts_ = started() ? ioo::luaMgr() : nullptr;
        if (!scripts_) throw std::runtime_error("the scripts did not start");
        scripts_->DoString("received = 0 function OnSocketCallBack(key, data) received = received + 1 end");

        NetworkManager& network = *ioo::networkManager();
        if (ciphered) network.SetEncrypterKey(kKey);
        network.SendConnect("127.0.0.1", acceptor_.local_endpoint().port(), "");
        application_.Step();
        acceptor_.accept(peer_);
        const FrameCipher cipher(kKey);
        const Bytes payload(kPayload, 'm');
        const Bytes frame = NetworkManager::BuildFrame(kMessageId, std::nullopt, payload, ciphered ? &cipher : nullptr);
        for (int i = 0; i < kMessages; ++i) round_.insert(round_.end(), frame.begin(), frame.end());
        // The connect event.
        while (Received() < 1) application_.Step();
    }

    /// Sends a round and steps until the scripts have had every message of it.
    void Round() {
        const double target = Received() + kMessages;
        asio::write(peer_, asio::buffer(round_));
        while (Received() < target) application_.Step();
    }

    LuaScriptMgr& Scripts() { return *scripts_; }

private:
    double Received() { return *scripts_->DoString("return received")->front().As<double>(); }

    Scratch scratch_;
    engine::Application application_;
    asio::io_context context_;
    tcp::acceptor acceptor_;
    tcp::socket peer_;
    Bytes round_;
    LuaScriptMgr* scripts_ = nullptr;
};

void FromTheServer(benchmark::State& state, const std::string& package, bool ciphered) {
    Client client(package, ciphered);
    for (auto _ : state) client.Round();
    state.SetItemsProcessed(state.iterations() * kMessages);
}

/// The same number of protected calls by name, with the same bytes.
void Direct(benchmark::State& state, const std::string& package) {
    Client client(package, false);
    const LuaStringBuffer payload(Bytes(kPayload, 'm'));
    for (auto _ : state) {
        for (int i = 0; i < kMessages; ++i) {
            client.Scripts().CallLuaFunction("OnSocketCallBack", LuaValues{LuaValue(kMessageId), LuaValue(payload)});
        }
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

} // namespace

void RegisterNetwork(const std::string& package) {
    const auto configure = [](benchmark::internal::Benchmark* benchmark) {
        benchmark->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
    };
    configure(benchmark::RegisterBenchmark(("Socket/" + std::string(kBaseline)).c_str(),
                                           [package](benchmark::State& state) { Direct(state, package); }));
    configure(benchmark::RegisterBenchmark(
        "Socket/clear", [package](benchmark::State& state) { FromTheServer(state, package, false); }));
    configure(benchmark::RegisterBenchmark(
        "Socket/ciphered", [package](benchmark::State& state) { FromTheServer(state, package, true); }));
}

} // namespace tarsk::bench
