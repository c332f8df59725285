#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// One ICMP echo request to an IPv4 address, sent when the ping is made. Whether the reply has come is asked
/// without waiting, or waited for up to a time. A ping that cannot be sent (no such address, no right to send
/// echoes) never completes.
class Ping {
public:
    explicit Ping(std::string address);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    const std::string& ip() const { return ip_; }
    bool isDone();
    /// The round trip in milliseconds; -1 until the reply has come.
    int time();
    /// Waits for the reply for at most `milliseconds`, sleeping in the meantime. True once it has come.
    bool Wait(int milliseconds);

    static void Describe(auto& type) {
        type.Class("Ping");
        type.Constructor(Taking<std::string>);
        type.Property("ip", &Ping::ip);
        type.Property("isDone", &Ping::isDone);
        type.Property("time", &Ping::time);
    }

private:
    std::string ip_;
    int socket_ = -1;
    bool raw_ = false;
    std::uint16_t identifier_ = 0;
    std::int64_t sentAt_ = 0;
    int time_ = -1;
};

} // namespace tarsk
