// Preloaded into a test program, this makes the monotonic clock run kFactor times as fast, and shortens the waits
// of poll() and of sleeping to match, so that a test can see what happens after a minute of silence in about a second.

#include <poll.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>

namespace {

constexpr std::int64_t kFactor = 60;

std::int64_t RealNanoseconds(clockid_t clock) {
    timespec now{};
    syscall(SYS_clock_gettime, clock, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

const std::int64_t start = RealNanoseconds(CLOCK_MONOTONIC);

} // namespace

extern "C" int clock_gettime(clockid_t clock, timespec* time) {
    std::int64_t nanoseconds = RealNanoseconds(clock);
    if (clock == CLOCK_MONOTONIC || clock == CLOCK_MONOTONIC_RAW || clock == CLOCK_MONOTONIC_COARSE ||
        clock == CLOCK_BOOTTIME) {
        nanoseconds = start + (nanoseconds - start) * kFactor;
    }
    time->tv_sec = nanoseconds / 1'000'000'000;
    time->tv_nsec = nanoseconds % 1'000'000'000;
    return 0;
}

extern "C" int poll(pollfd* fds, nfds_t count, int timeout) {
    const int shortened = timeout <= 0 ? timeout : static_cast<int>((timeout + kFactor - 1) / kFactor);
    return static_cast<int>(syscall(SYS_poll, fds, count, shortened));
}

extern "C" int nanosleep(const timespec* duration, timespec* /*left*/) {
    const std::int64_t nanoseconds = (std::int64_t{duration->tv_sec} * 1'000'000'000 + duration->tv_nsec) / kFactor;
    const timespec shortened{static_cast<time_t>(nanoseconds / 1'000'000'000),
                             static_cast<long>(nanoseconds % 1'000'000'000)};
    return static_cast<int>(syscall(SYS_nanosleep, &shortened, nullptr));
}
