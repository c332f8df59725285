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

#include <chrono>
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

/// The base game booted with a counting "OnSocketCallBack", connected to a loopback peer that sends its rounds clear
/// or ciphered.
class Client {
public:
    explicit Client(const std::string& package)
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

        ioo::networkManager()->SendConnect("127.0.0.1", acceptor_.local_endpoint().port(), "");
        application_.Step();
        acceptor_.accept(peer_);
        const FrameCipher cipher(kKey);
        const Bytes payload(kPayload, 'm');
        for (const bool ciphered : {false, true}) {
            const Bytes frame =
                NetworkManager::BuildFrame(kMessageId, std::nullopt, payload, ciphered ? &cipher : nullptr);
            for (int i = 0; i < kMessages; ++i)
                rounds_[ciphered].insert(rounds_[ciphered].end(), frame.begin(), frame.end());
        }
        // The connect event.
        while (Received() < 1) application_.Step();
    }

    /// Sends a round and steps until the scripts have had every message of it; its time in seconds.
    double Round(bool ciphered) {
        // Between rounds nothing is in flight, so the connection can change its cipher.
        ioo::networkManager()->SetEncrypterKey(ciphered ? std::optional(kKey) : std::nullopt);
        const auto start = std::chrono::steady_clock::now();
        const double target = Received() + kMessages;
        asio::write(peer_, asio::buffer(rounds_[ciphered]));
        while (Received() < target) application_.Step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    LuaScriptMgr& Scripts() { return *scripts_; }

private:
    double Received() { return *scripts_->DoString("return received")->front().As<double>(); }

    Scratch scratch_;
    engine::Application application_;
    asio::io_context context_;
    tcp::acceptor acceptor_;
    tcp::socket peer_;
    Bytes rounds_[2];
    LuaScriptMgr* scripts_ = nullptr;
};

void FromTheServer(benchmark::State& state, const std::string& package, bool ciphered) {
    Client client(package);
    // Ciphered rounds take turns with clear ones in the same client, so that `to_clear` compares two rounds of one
    // moment of the machine; comparing the two benchmarks' medians would compare two processes.
    double clear = 0;
    double enciphered = 0;
    for (auto _ : state) {
        if (ciphered) clear += client.Round(false);
        const double seconds = client.Round(ciphered);
        enciphered += seconds;
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    if (ciphered) state.counters["to_clear"] = enciphered / clear;
}

/// The same number of protected calls by name, with the same bytes.
void Direct(benchmark::State& state, const std::string& package) {
    Client client(package);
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
        return benchmark->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
    };
    configure(benchmark::RegisterBenchmark(("Socket/" + std::string(kBaseline)).c_str(), [package](
                                                                                             benchmark::State& state) {
        Direct(state, package);
    }))->UseRealTime();
    for (const bool ciphered : {false, true}) {
        configure(benchmark::RegisterBenchmark(
                      ciphered ? "Socket/ciphered" : "Socket/clear",
                      [package, ciphered](benchmark::State& state) { FromTheServer(state, package, ciphered); }))
            ->UseManualTime();
    }
}

} // namespace tarsk::bench
