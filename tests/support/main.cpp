#include <gmock/gmock.h>

#include <csignal>

// The graphics driver leaves allocations behind when it is unloaded, and the leak checker can then no longer tell
// whose they were. Test programs keep every library loaded until they exit.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

// The sound library leaves the codec set-up of an Ogg Vorbis file behind when it refuses the file as damaged.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libvorbis.so\n";
}

// The leak checker follows the dynamic thread-local storage of loaded libraries through a table that the C library
// moves when it grows; the checker may then read the old copy and crash as the program exits, depending only on how
// memory was laid out. Without that interception it still scans every thread's own storage.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// The software graphics driver and the test's web server are not built for the thread sanitizer, which therefore sees
// their threads share memory without seeing all that orders them.
extern "C" const char* __tsan_default_suppressions() {
    return "race:swrast_dri.so\nrace:libcpp-httplib.so\n";
}

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
