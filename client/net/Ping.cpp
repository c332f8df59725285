/*
 * Sends one ICMP echo from the constructor and later polls the same socket for its reply, so a
 * `Ping` is a request that is already under way when the caller gets it. `isDone` and `time` go
 * through `Wait` with no waiting time, and the first matching reply fixes `time_`, after which the
 * socket is not read again. A `socket_` of -1 marks a ping that could not be sent.
 */
#include "client/net/Ping.h"

#include <arpa/inet.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace tarsk {
namespace {

// A steady clock, so that a change of the system time cannot bend the round trip or the deadline.
std::int64_t Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Adds big-endian 16-bit words, folds the carries back in and inverts the sum: 0xFFFF + 0x0002 =
// 0x10001 folds to 0x0002 and gives 0xFFFD.
std::uint16_t Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    if (size % 2) sum += static_cast<std::uint32_t>(data[size - 1] << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

} // namespace

Ping::Ping(std::string address) : ip_(std::move(address)) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    if (inet_pton(AF_INET, ip_.c_str(), &target.sin_addr) != 1) return;
    // An unprivileged echo socket where the system allows one, else a raw one.
    socket_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (socket_ < 0) {
        socket_ = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        raw_ = true;
    }
    if (socket_ < 0) return;
    identifier_ = static_cast<std::uint16_t>(getpid() ^ reinterpret_cast<std::uintptr_t>(this));
    std::uint8_t packet[16] = {
        ICMP_ECHO, 0, 0, 0, static_cast<std::uint8_t>(identifier_ >> 8), static_cast<std::uint8_t>(identifier_), 0, 1};
    std::memcpy(packet + 8, "tarsk!!!", 8);
    // Summed while bytes 2 and 3 are still zero and after everything else is filled in; a later
    // change to the packet would make the sum wrong.
    const std::uint16_t sum = Checksum(packet, sizeof packet);
    packet[2] = static_cast<std::uint8_t>(sum >> 8);
    packet[3] = static_cast<std::uint8_t>(sum);
    sentAt_ = Now();
    if (sendto(socket_, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&target), sizeof target) < 0) {
        close(socket_);
        socket_ = -1;
    }
}

Ping::~Ping() {
    if (socket_ >= 0) close(socket_);
}

bool Ping::Wait(int milliseconds) {
    const std::int64_t deadline = Now() + std::max(0, milliseconds);
    while (time_ < 0 && socket_ >= 0) {
        pollfd ready{socket_, POLLIN, 0};
        // Taken anew each round, since other hosts' echoes on a raw socket use up part of the
        // time.
        const auto left = static_cast<int>(std::max<std::int64_t>(0, deadline - Now()));
        if (poll(&ready, 1, left) <= 0) break;
        std::uint8_t reply[1500];
        const ssize_t size = recv(socket_, reply, sizeof reply, 0);
        if (size <= 0) break;
        // A raw socket hands over the IP header too, and every echo that reaches the host.
        // An echo socket's replies are its own, with the identifier that the system gave them.
        const std::size_t at = raw_ && size >= 20 ? static_cast<std::size_t>(reply[0] & 0x0F) * 4 : 0;
        // A first byte of 0x45 means a header of 5 * 4 = 20 bytes: the type is then at 20, the
        // identifier at 24 and 25, and at least 28 bytes are needed.
        if (static_cast<std::size_t>(size) >= at + 8 && reply[at] == ICMP_ECHOREPLY &&
            (!raw_ || (reply[at + 4] << 8 | reply[at + 5]) == identifier_)) {
            time_ = static_cast<int>(Now() - sentAt_);
        }
        if (Now() >= deadline) break;
    }
    return time_ >= 0;
}

bool Ping::isDone() {
    return Wait(0);
}

int Ping::time() {
    Wait(0);
    return time_;
}

} // namespace tarsk
