// The baseline of start-up: the least that the client's headless run of one frame does. It opens the window as the
// client does, clears the screen once and ends.
#include "bench/OffscreenWindow.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <exception>

int main() try {
    // The client's screen when no size is given.
    const tarsk::bench::OffscreenWindow window(750, 1334);
    window.DrawToScreen();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
}
