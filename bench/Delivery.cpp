// Content delivery against the stock tools: a 500 MB on-demand download from nginx against curl fetching the same
// file, and the first-run pack's test and installation against unzip testing and then extracting it.
#include "bench/Benchmarks.h"
#include "bench/Scratch.h"
#include "client/bindings/Bindings.h"
#include "client/content/BundleUtils.h"
#include "client/content/download/DownloadManager.h"
#include "client/content/pack/UnzipJob.h"
#include "client/core/GameManager.h"
#include "engine/application/Application.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/engine/Nginx.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace tarsk::bench {
namespace {

// 500 * 1,048,576 = 524,288,000 bytes, which still fits the int that StartDownload is given.
constexpr std::int64_t kDownloadSize = 500LL << 20;
const std::string kFileName = "big.bin";

/// Kilobytes of the process's resident memory now, and at its peak.
std::int64_t MemoryKb(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The field is passed with its colon, and one more character, the tab, is skipped. The
        // number's parser passes over leading blanks and stops at the unit, so "VmRSS:", a tab and
        // "  1234 kB" give 1234. A field that is not found gives 0.
        if (line.starts_with(field)) return std::stoll(line.substr(field.size() + 1));
    }
    return 0;
}

/// The served file and its server, made once for both benchmarks of the group.
struct Served {
    Served() {
        std::filesystem::create_directories(scratch.Root() / "www");
        std::ofstream file(scratch.Root() / "www" / kFileName, std::ios::binary);
        std::vector<char> block(1 << 20);
        // The bytes repeat every 251, which does not divide the block's size, so the file is not
        // one constant value. The block is written 500 times to reach the full size.
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131 % 251);
        for (std::int64_t written = 0; written < kDownloadSize; written += static_cast<std::int64_t>(block.size())) {
            file.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        // Closing flushes the last bytes to disk before the server can hand the file out.
        file.close();
        nginx = std::make_unique<test::Nginx>(scratch.Root() / "www", scratch.Root() / "nginx");
        if (!nginx->Running()) throw std::runtime_error("nginx does not listen");
    }

    // Declared before the server, and therefore destroyed after it: nginx goes first, while the
    // folders it serves and works in are still there.
    Scratch scratch;
    std::unique_ptr<test::Nginx> nginx;
};

Served& TheServer() {
    // Made at the first call, so the file is written only if a download benchmark really runs, and
    // kept until the program ends. Should the constructor throw, the next call tries again.
    static Served served;
    return served;
}

void Curl(benchmark::State& state) {
    Served& served = TheServer();
    const std::string target = (served.scratch.Root() / "curl.bin").string();
    for (auto _ : state) {
        RunToEnd({"/usr/bin/curl", "-s", "-o", target, served.nginx->Url() + kFileName});
        // Deleting the file is not part of a download, and with the old one gone each pass writes
        // a new file, as the first did.
        state.PauseTiming();
        std::filesystem::remove(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kDownloadSize);
}

/// The game runs at its frame rate while the download manager fetches the file.
void Client(benchmark::State& state, const std::string& package) {
    Served& served = TheServer();
    RegisterBindings();
    const Scratch data;
    // The fixed step is left off here, unlike in Install: the clocks must run in real time for the
    // frames a second to mean anything.
    engine::Application application(
        {.package = package, .data = data.Root() / "data", .headless = true, .printLog = false});
    SceneObject& object = SceneObject::Create("GameManager");
    object.AddComponent<GameManager>();
    DownloadManager& downloads = object.AddComponent<DownloadManager>();
    downloads.Init();
    downloads.SetUpdateUri(served.nginx->Url());
    application.Step();
    std::int64_t frames = 0;
    double seconds = 0;
    std::int64_t extra = 0;
    for (auto _ : state) {
        // The peak so far is that of whatever ran before in this process: it starts again from what is resident.
        std::ofstream("/proc/self/clear_refs") << "5";
        const std::int64_t before = MemoryKb("VmRSS:");
        bool done = false;
        // The callback sets a local variable of this iteration through a reference, so the loop
        // below must not be left before the callback has run.
        downloads.StartDownload(kFileName, static_cast<int>(kDownloadSize), {}, {}, {},
                                [&](const std::string&) { done = true; });
        const auto start = std::chrono::steady_clock::now();
        while (!done) {
            application.Step();
            ++frames;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The growth of one download is its peak less what was resident just before it, and the
        // largest over the iterations is kept. Both are in kilobytes, so a growth of 20480 is
        // reported as 20 MB.
        extra = std::max(extra, MemoryKb("VmHWM:") - before);
        state.PauseTiming();
        // The finished download is removed and one frame run outside the timing, so that the next
        // iteration fetches the same name afresh.
        downloads.DeleteDownload(kFileName);
        application.Step();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kDownloadSize);
    state.counters["frames_per_s"] = static_cast<double>(frames) / seconds;
    state.counters["extra_MB"] = static_cast<double>(extra) / 1024;
}

void Unzip(benchmark::State& state, const std::string& pack) {
    const Scratch out;
    for (auto _ : state) {
        // The archive is read twice on purpose, a test and then an extraction, to match the work
        // that Install measures. RunToEnd throws if either fails.
        RunToEnd({"/usr/bin/unzip", "-tq", pack});
        RunToEnd({"/usr/bin/unzip", "-qo", pack, "-d", (out.Root() / "files").string()});
        state.PauseTiming();
        std::filesystem::remove_all(out.Root() / "files");
        state.ResumeTiming();
    }
}

/// The test of the list and every entry, the extraction with each digest checked, and the commit.
void Install(benchmark::State& state, const std::string& package, const std::string& pack) {
    RegisterBindings();
    const Scratch data;
    engine::Application application(
        {.package = package, .data = data.Root() / "data", .headless = true, .fixedStep = true, .printLog = false});
    for (auto _ : state) {
        // The job is made anew for each pass, inside the timing. The application is never stepped
        // here: the loop polls the job itself, sleeping 200 microseconds between looks, which
        // bounds how finely its end is seen.
        UnzipJob job(pack, BundleUtils::UpdateDataPath());
        job.Start();
        while (!job.Update()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        // Any result but 1 counts as a failure. The library wants the loop left after an error is
        // reported, hence the break.
        if (job.UnzipResult() != 1) {
            state.SkipWithError("the pack did not install");
            break;
        }
        state.PauseTiming();
        // The installed files go before the next pass, so that each one installs into an empty
        // place.
        std::filesystem::remove_all(BundleUtils::UpdateDataPath());
        state.ResumeTiming();
    }
}

} // namespace

void RegisterDelivery(const std::string& package, const std::string& pack) {
    const auto configure = [](benchmark::internal::Benchmark* benchmark) {
        // Wall time is what counts, since much of the work is done in child processes or spent
        // waiting, which this thread's processor time would miss. Each repetition is a single pass
        // and calls the benchmark function again, so Client and Install build a new application
        // every time.
        benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
    };
    configure(benchmark::RegisterBenchmark(("Download/" + std::string(kBaseline)).c_str(), Curl));
    configure(benchmark::RegisterBenchmark("Download/client",
                                           [package](benchmark::State& state) { Client(state, package); }));
    // The paths are captured by value because the benchmarks run after this function has returned.
    configure(benchmark::RegisterBenchmark(("Pack/" + std::string(kBaseline)).c_str(),
                                           [pack](benchmark::State& state) { Unzip(state, pack); }));
    configure(benchmark::RegisterBenchmark(
        "Pack/client", [package, pack](benchmark::State& state) { Install(state, package, pack); }));
}

} // namespace tarsk::bench
