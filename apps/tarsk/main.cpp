/*
 * Turns the command line into an Application's options, loads the first scene and runs it. A bad
 * size or input file becomes a CLI::ValidationError that names its option, before an Application
 * exists. The exit status is read last, after the run has ended and the screenshot, if one was
 * asked for, is saved.
 */
#include "apps/CommandLine.h"
#include "client/bindings/Bindings.h"
#include "engine/application/Application.h"
#include "engine/base/Text.h"

#include <csignal>

namespace {

using namespace tarsk::engine;

void ParseSize(const std::string& text, Application::Options& options) {
    const std::vector<std::string> sides = Split(text, 'x');
    options.width = ParseNumber<int>(sides.front()).value_or(0);
    options.height = ParseNumber<int>(sides.back()).value_or(0);
    // A side that is not a number has become 0 above and so falls below the minimum of 1. The
    // count needs its own check: "750" gives a single piece that serves as both width and height,
    // and "1x2x3" would otherwise pass as 1 by 3.
    if (sides.size() != 2 || std::min(options.width, options.height) < 1 ||
        std::max(options.width, options.height) > Image::kMaxSide) {
        throw CLI::ValidationError("--size", fmt::format("\"{}\" is not a size such as 750x1334", text));
    }
}

void CheckInput(const Application::Options& options) try {
    // The player is built only for what its constructor throws, and is dropped at once. It takes
    // the height, so this has to wait until --size has been read, wherever that stands on the
    // command line.
    if (options.input) InputPlayer(*options.input, options.height);
} catch (const Error& failure) {
    throw CLI::ValidationError("--input", failure.what());
}

} // namespace

int main(int argc, char** argv) {
    Application::Options options;
    std::optional<std::int64_t> frames;
    std::optional<Path> screenshot;

    CLI::App command("Runs a packed game.", "tarsk");
    command.add_option("--package", options.package, "The application package")
        ->required()
        ->check(CLI::ExistingDirectory);
    command.add_option("--data", options.data, "The folder for all that the client writes")->required();
    command.add_option_function<std::string>(
        "--size", [&](const std::string& text) { ParseSize(text, options); }, "The screen, as WxH (750x1334)");
    command.add_flag("--headless", options.headless, "Draw without a window");
    command.add_option("--frames", frames, "Quit after this many frames")->check(CLI::NonNegativeNumber);
    command.add_flag("--fixed-step", options.fixedStep, "Advance the clocks by 1/30 s a frame, and do not wait");
    command.add_option("--input", options.input, "JSON lines of input to play")->check(CLI::ExistingFile);
    command.add_option("--screenshot", screenshot, "Save the last frame as this PNG file");

    return tarsk::RunCommand(command, argc, argv, [&] {
        CheckInput(options);
        // A peer that hangs up must show as a failed write, not end the process.
        std::signal(SIGPIPE, SIG_IGN);
        tarsk::RegisterBindings();
        Application application(options);
        application.LoadFirstScene();
        application.Run(frames);
        if (screenshot) application.SaveScreenshot(*screenshot);
        return application.exitStatus;
    });
}
