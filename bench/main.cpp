// tarsk-bench --package DIR --data DIR [--pack FILE] [options of Google Benchmark]
#include "bench/Benchmarks.h"
#include "bench/RatioReporter.h"

#include <cstdio>
#include <exception>
#include <optional>

int main(int argc, char** argv) try {
    // Machines are shared, so the repetitions of a benchmark and of its baseline are interleaved: a busy moment then
    // slows both. A later flag overrides this one.
    std::string interleaved = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> options{argv[0], interleaved.data()};
    std::optional<std::string> package;
    std::optional<std::string> data;
    std::optional<std::string> pack;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if ((option == "--package" || option == "--data" || option == "--pack") && i + 1 < argc) {
            (option == "--package" ? package : option == "--data" ? data : pack) = argv[++i];
        } else {
            options.push_back(argv[i]);
        }
    }
    if (!package || !data) {
        std::fputs("usage: tarsk-bench --package DIR --data DIR [--pack FILE] [options of Google Benchmark]\n", stderr);
        return 2;
    }

    tarsk::bench::RegisterStartup(*package, *data);
    tarsk::bench::RegisterIdle(*package, *data);
    tarsk::bench::RegisterFrame();
    tarsk::bench::RegisterWidgets();
    tarsk::bench::RegisterLoopList();
    tarsk::bench::RegisterNetwork(*package);
    tarsk::bench::RegisterPuppet();
    tarsk::bench::RegisterClips();
    if (pack) tarsk::bench::RegisterDelivery(*package, *pack);
    int count = static_cast<int>(options.size());
    benchmark::Initialize(&count, options.data());
    if (benchmark::ReportUnrecognizedArguments(count, options.data())) return 2;
    tarsk::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
}
