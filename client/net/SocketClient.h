#pragma once

#include "client/net/FrameSplitter.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace tarsk {

class NetworkEvents;

/// The one connection to the game server, used for every connection that the scripts open, one after another. The
/// main thread queues commands that `Update` runs; connecting, reading and writing complete on an I/O thread of the
/// client's own, which splits what arrives into frames and hands them to the network's event queues.
///
/// Connection events: 101 "connect" once connected; 103 "bytesRead < 1" when the peer closes; 102 with the reason
/// when a read fails or a frame cannot be split. A failed connect and a `Close` give none.
class SocketClient {
public:
    enum class NetActionType { Connect = 0, Message = 1, Logout = 2 };
    enum class DisType { Exception = 0, Disconnect = 1 };

    /// A socket read takes at most this many bytes.
    static constexpr std::size_t MAX_READ = 8192;

    /// The events go to `events`, which the client shares.
    explicit SocketClient(std::shared_ptr<NetworkEvents> events);
    /// Ends the I/O thread; whatever is under way is dropped.
    ~SocketClient();
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    /// Starts the I/O thread.
    void Init();
    /// Keeps the host and the port and queues a connect. `ext` is not used.
    void Connect(const std::string& host, int port, const std::string& ext = {});
    /// Queues a whole frame.
    void SendMessage(Bytes frame);
    /// Runs the queued commands in order. A command that closes the connection drops the ones behind it.
    void Update();
    /// Ends the connection at once, from any thread. No event follows, and completions of that socket do nothing.
    void Close();
    void Logout() { Close(); }
    bool IsConnected() const;
    /// Drops the queued commands.
    void ClearEvents();
    /// Drops the bytes of a frame not yet whole.
    void ClearMemStream();
    /// Whether a close has happened since the last call; the main thread unblocks input for it.
    bool TakeClosed() { return closed_.exchange(false); }
    /// A debugging aid: warns with the decimal values of the bytes run together.
    static void PrintBytes(ByteView bs);
    /// How many received bytes wait for the rest of their frame.
    std::size_t RemainingBytes() const;

    /// Selects how received bytes are split, at once.
    bool WithMsgSN() const { return withMsgSN_; }
    void SetWithMsgSN(bool on) { withMsgSN_ = on; }
    /// The cipher for received bodies; none for clear ones. Replaced whole, so a reader sees the old or the new one.
    void SetCipher(std::shared_ptr<const FrameCipher> cipher) { cipher_.store(std::move(cipher)); }

    /// What the platform's address answer means: its address and IPv6 for "address&&ipv6", else `host` over IPv4.
    static std::pair<std::string, bool> ReadIPType(std::string_view answer, const std::string& host);

    /// The host of the last connect; the address itself when the address lookup asked for IPv6.
    std::string Host() const;
    int Port() const { return port_; }

private:
    struct Connection;
    struct Command {
        NetActionType action;
        Bytes frame;
    };

    void ConnectServer();
    void WriteMessage(Bytes frame);
    /// The host and whether to use IPv6, as the platform answers for them.
    std::pair<std::string, bool> GetIPType(const std::string& host, const std::string& port);
    void OnConnect(const std::shared_ptr<Connection>& connection);
    void Read(const std::shared_ptr<Connection>& connection);
    void OnRead(const std::shared_ptr<Connection>& connection, std::size_t count);
    void Write(const std::shared_ptr<Connection>& connection);
    void OnDisconnected(const std::shared_ptr<Connection>& connection, DisType dis, const std::string& msg);
    /// Under `lock_`.
    bool IsCurrent(const std::shared_ptr<Connection>& connection) const { return connection && connection == current_; }
    /// Closes the current connection, or only `expected` when given: false when that is not current any more.
    bool Shutdown(const std::shared_ptr<Connection>* expected);

    std::shared_ptr<NetworkEvents> events_;
    struct Io;
    std::unique_ptr<Io> io_;

    /// Guards the connection and the receive accumulation. Taken before the event queues' lock, never after.
    mutable std::mutex lock_;
    std::shared_ptr<Connection> current_;
    FrameSplitter splitter_;
    std::string host_;
    std::atomic<int> port_ = 0;
    std::atomic<bool> isConnected_ = false;
    std::atomic<bool> closed_ = false;

    std::mutex commandsLock_;
    std::deque<Command> commands_;

    std::atomic<bool> withMsgSN_ = false;
    std::atomic<std::shared_ptr<const FrameCipher>> cipher_;
};

} // namespace tarsk
