// The baseline of start-up: the least that the client's headless run of one frame does. It opens the window as the
// client does, clears the screen once and ends. Given a number of frames and a rate, it goes on clearing the screen
// that many times at that rate and sleeps between them, as an idle client would at best.
#include "bench/OffscreenWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

namespace {

void Clear() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
}

} // namespace

int main(int argc, char** argv) try {
    // The client's screen when no size is given.
    const tarsk::bench::OffscreenWindow window(750, 1334);
    window.DrawToScreen();
    Clear();

    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1;
    const long rate = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 30;
    const auto period = std::chrono::steady_clock::duration(std::chrono::seconds(1)) / std::max(rate, 1L);
    auto due = std::chrono::steady_clock::now();
    for (long frame = 1; frame < frames; ++frame) {
        due += period;
        std::this_thread::sleep_until(due);
        for (SDL_Event event; SDL_PollEvent(&event);) {
        }
        Clear();
    }
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
}
