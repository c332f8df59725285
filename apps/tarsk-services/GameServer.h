#pragma once

#include <memory>
#include <string>

namespace tarsk::services {

/// The far side of the game-server connection, on loopback, for the sample and the tests. Each connection starts in
/// the plain frame form without a cipher, and the client steers it with two messages that are answered in the form of
/// the moment, before the change applies:
///   1  the payload becomes the cipher key of both directions (an empty payload switches the cipher off);
///   2  a payload byte of 1 selects the serial-number form, 0 the plain one.
/// Every other message comes back as it came: its id, its serial number and its payload. Serves on a thread of its
/// own until it is destroyed.
class GameServer {
public:
    static constexpr int kSetKey = 1;
    static constexpr int kSetForm = 2;

    /// Port 0 takes a free one.
    explicit GameServer(int port = 0);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    int Port() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace tarsk::services
