#include "tests/support/engine/RandomPlay.h"

#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/Program.h"

#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <thread>

namespace tarsk::test {
namespace {

using namespace engine;

/// What `TARSK_SOAK_SEED` and `TARSK_SOAK_FRAMES` ask for, so that scripts/soak can run a long play of any seed
/// through this test. `TARSK_SOAK_LOG` names a file that keeps the client's log, and the input beside it.
std::uint64_t FromEnvironment(const char* name, std::uint64_t otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? std::stoull(value) : otherwise;
}

/// A port that nothing on loopback listens on just now.
int FreePort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(socket);
    return ntohs(address.sin_port);
}

/// Whether a mapping's path names a shared library.
bool IsLibrary(std::string_view path) {
    const std::size_t at = path.rfind(".so");
    return at != std::string_view::npos && (at + 3 == path.size() || path[at + 3] == '.');
}

/// The resident size of a running process in kilobytes, leaving out the pages of shared libraries, or nothing once it
/// has ended. A library's pages come once, with its first use, however late the play gets to it (the stage's intro
/// film loads the movie module and the libraries that it brings); what play leaks grows the rest.
std::optional<long> ResidentKilobytes(pid_t process) {
    std::ifstream maps(fmt::format("/proc/{}/smaps", process));
    long total = 0;
    bool sampled = false;
    bool library = false;
    for (std::string line; std::getline(maps, line);) {
        const std::string_view first = std::string_view(line).substr(0, line.find(' '));
        if (first.find('-') != std::string_view::npos && first.find_first_not_of("0123456789abcdef-") == first.npos) {
            // A mapping begins: its range, permissions, offset, device, node and path.
            const std::size_t path = line.find('/');
            library = path != std::string::npos && IsLibrary(std::string_view(line).substr(path));
        } else if (line.starts_with("Rss:")) {
            sampled = true;
            if (!library) total += std::stol(line.substr(4));
        }
    }
    return sampled ? std::optional(total) : std::nullopt;
}

/// The frame of the last input line that the client logged as played, or 0.
std::int64_t LastPlayedFrame(const std::string& output) {
    const std::size_t at = output.rfind("Input ");
    return at == std::string::npos ? 0 : std::atoll(output.c_str() + at + 6);
}

struct Sample {
    std::int64_t frame;
    long kilobytes;
};

/// The median resident size of the samples taken from frame `from` up to `to`, in megabytes.
double MedianMegabytes(const std::vector<Sample>& samples, std::int64_t from, std::int64_t to) {
    std::vector<long> sizes;
    for (const Sample& sample : samples) {
        if (sample.frame >= from && sample.frame < to) sizes.push_back(sample.kilobytes);
    }
    if (sizes.empty()) return 0;
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    return sizes[sizes.size() / 2] / 1024.0;
}

/// The sample game, packed as its players get it, under seeded random play by the real client against the services
/// on loopback; then a fixed ending that only a client that still answers gets through.
class RandomPlayOfTheSample : public Test {
protected:
    void SetUp() override {
        // The account service on a port of this run's own, so that runs side by side do not meet.
        folder.Write("live/settings.json", fmt::format(R"({{"account": {{"port": {}}}}})", FreePort()));
        const ProgramRun pack =
            RunProgram("tarsk-pack", {SourceFolder() / "games/base", SourceFolder() / "games/sample", folder / "live",
                                      "--out", folder / "out"});
        ASSERT_EQ(pack.exitStatus, 0) << pack.output;
        services.emplace("tarsk-services", std::vector<std::string>{"--root", folder / "out/server", "--settings",
                                                                    folder / "out/package/settings.json"});
        ASSERT_THAT(services->WaitFor("account service on", std::chrono::seconds(30)), Not(IsEmpty()))
            << services->Output();
    }

    TempFolder folder;
    std::optional<RunningProgram> services;
};

TEST(RandomPlay, TheSameSeedPlaysTheSameAndNoFingerComesDownOnTheAvoidedArea) {
    const RandomPlay first({.seed = 11, .frames = 5000});
    EXPECT_EQ(first.Lines(), RandomPlay({.seed = 11, .frames = 5000}).Lines());
    EXPECT_NE(first.Lines(), RandomPlay({.seed = 12, .frames = 5000}).Lines());

    const RandomPlay::Options::Area avoid = RandomPlay::Options{}.avoid;
    std::set<std::string> kinds;
    for (const std::string& text : first.Lines()) {
        const Json line = ParseJson(text);
        kinds.insert(std::next(line.begin()).key());
        std::vector<float> points;
        if (line.contains("tap")) points = line["tap"].get<std::vector<float>>();
        if (line.contains("drag")) points = line["drag"].get<std::vector<float>>();
        for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
            EXPECT_FALSE(points[i] >= avoid.left && points[i] <= avoid.right && points[i + 1] >= avoid.top &&
                         points[i + 1] <= avoid.bottom)
                << text;
        }
    }
    EXPECT_THAT(kinds, ElementsAre("drag", "key", "pause", "reachability", "tap", "text", "tilt"));
}

TEST_F(RandomPlayOfTheSample, NeitherCrashesNorBlocksInputForGoodNorGrowsInMemory) {
    const std::uint64_t seed = FromEnvironment("TARSK_SOAK_SEED", 1);
    const auto frames = static_cast<std::int64_t>(FromEnvironment("TARSK_SOAK_FRAMES", 2000));
    const std::string run = fmt::format("seed {}, {} frames", seed, frames);
    const RandomPlay play({.seed = seed, .frames = frames});

    // The account screens' sign-in chooser takes no back key and stays until the player signs in, and the random
    // taps never reach the OK of its guest box; so the ending first signs in as a guest, which on any other screen
    // taps something that the back keys close again. Back keys then close every window and box down to the home
    // screen, which then may ask whether to quit. Its leave button asks the same unless that box already covers it;
    // OK on either box, and then OK on the question that follows the leave button's, ends the run well before its
    // last frame. Any quit in answer to the ending shows that input still gets through.
    std::vector<std::string> lines = play.Lines();
    const std::int64_t closing = play.LastFrame() + 30;
    lines.push_back(fmt::format(R"({{"frame": {}, "pause": false, "reachability": "wifi"}})", closing));
    lines.push_back(fmt::format(R"({{"frame": {}, "tap": [375, 717]}})", closing + 10));
    lines.push_back(fmt::format(R"({{"frame": {}, "tap": [510, 787]}})", closing + 50));
    for (int back = 0; back < 30; ++back) {
        lines.push_back(fmt::format(R"({{"frame": {}, "key": "back"}})", closing + 100 + 15 * back));
    }
    const std::int64_t leave = closing + 580;
    lines.push_back(fmt::format(R"({{"frame": {}, "tap": [375, 1141]}})", leave));
    lines.push_back(fmt::format(R"({{"frame": {}, "tap": [510, 807]}})", leave + 40));
    lines.push_back(fmt::format(R"({{"frame": {}, "tap": [510, 807]}})", leave + 80));
    const std::int64_t unanswered = leave + 300;
    lines.push_back(fmt::format(R"({{"frame": {}, "tilt": [0, -1, 0]}})", unanswered));
    std::string input;
    for (const std::string& line : lines) input += line + "\n";
    folder.Write("input.jsonl", input);

    RunningProgram client("tarsk", {"--package", folder / "out/package", "--data", folder / "data", "--headless",
                                    "--fixed-step", "--size", "750x1334", "--frames", std::to_string(unanswered + 10),
                                    "--input", folder / "input.jsonl"});
    std::vector<Sample> samples;
    auto progressed = std::chrono::steady_clock::now();
    while (const std::optional<long> kilobytes = ResidentKilobytes(client.Id())) {
        const std::int64_t frame = LastPlayedFrame(client.Output());
        if (samples.empty() || frame > samples.back().frame) progressed = std::chrono::steady_clock::now();
        // The longest stretch without input is a few hundred frames.
        if (std::chrono::steady_clock::now() - progressed > std::chrono::minutes(4)) {
            client.Stop();
            FAIL() << run << ": the client hangs after the input of frame " << frame;
        }
        samples.push_back({frame, *kilobytes});
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    const ProgramRun ended = client.Wait();
    if (const char* keep = std::getenv("TARSK_SOAK_LOG"); keep && *keep) {
        std::ofstream(keep) << ended.output;
        std::ofstream(std::string(keep) + ".input") << input;
    }
    const std::int64_t last = LastPlayedFrame(ended.output);
    ASSERT_EQ(ended.exitStatus, 0) << run << ": the client ended with status " << ended.exitStatus
                                   << " after the input of frame " << last << "\n"
                                   << ended.output.substr(ended.output.size() -
                                                          std::min<std::size_t>(ended.output.size(), 4000));
    // A box left open by the random part may take one of the ending's first taps as its OK: a quit in answer all the
    // same.
    ASSERT_GE(last, closing) << run << ": the client quit by itself after the input of frame " << last;
    EXPECT_LT(last, unanswered) << run << ": the closing taps from frame " << leave << " went unanswered";
    EXPECT_THAT(ended.output, HasSubstr("OnApplicationQuit")) << run;

    std::vector<std::string> errors;
    for (const std::string& line : Split(ended.output, '\n')) {
        for (const std::string_view type : {"Error: ", "Exception: ", "Assert: "}) {
            if (line.starts_with(type)) errors.push_back(line);
        }
    }
    EXPECT_THAT(errors, IsEmpty()) << run;

    // After a warm-up in which every screen has had its chance to be opened once, the late resident size is set
    // against the early one: what the play leaks, it leaks at every visit.
    const std::int64_t end = play.LastFrame();
    const double early = MedianMegabytes(samples, end * 3 / 10, end / 2);
    const double late = MedianMegabytes(samples, end * 8 / 10, end + 1);
    const double peak = std::ranges::max(samples, {}, &Sample::kilobytes).kilobytes / 1024.0;
    std::cout << fmt::format(
        "{}: resident outside libraries {:.1f} MB early, {:.1f} MB late, {:.1f} MB at most, {} samples\n", run, early,
        late, peak, samples.size());
    ASSERT_GT(early, 0) << run << ": too few samples";
    EXPECT_LE(late, early + std::max(8.0, early * 0.05)) << run << ": the resident size grew";
}

} // namespace
} // namespace tarsk::test
