/*
 * Runs one TCP connection at a time between two threads. Calls on the main thread become commands,
 * `Update` carries them out, and socket work is posted to the I/O thread, where each completion
 * starts the next step: resolve, connect, read, split, read again. `current_` is the shared pivot:
 * replacing or clearing it under `lock_` turns the completions of the earlier socket into no-ops,
 * without waiting for them. Received frames and connection changes leave through `events_`, while
 * frames to send wait in the connection's own queue.
 */
#include "client/net/SocketClient.h"

#include "client/core/Debugger.h"
#include "client/core/GameConfig.h"
#include "client/core/native/Platform.h"
#include "client/net/NetworkEvents.h"
#include "client/net/Protocal.h"

#include <asio.hpp>
#include <fmt/ranges.h>
#include <sys/socket.h>

namespace tarsk {

using asio::ip::tcp;

// The guard is built from the context and so must be declared after it. While it holds, `run` does
// not return even when no socket work is pending.
struct SocketClient::Io {
    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(context);
    std::thread thread;
};

/// One socket from its connect to its close. Its completions run on the I/O thread and act only while it is the
/// client's current connection, so that those of a socket closed meanwhile do nothing.
struct SocketClient::Connection {
    explicit Connection(asio::io_context& context) : socket(context), resolver(context) {}

    /// Only the I/O thread touches these.
    tcp::socket socket;
    tcp::resolver resolver;
    // Shared by all reads of the connection, which works because the next read starts only after
    // the splitter has taken the bytes of the last one.
    std::array<std::uint8_t, MAX_READ> byteBuffer{};
    // The front frame is the one being written. A deque keeps it in place while others are
    // appended, so the buffer given to the write stays valid.
    std::deque<Bytes> writes;

    // Runs on the I/O thread, to which callers post it. Pending operations complete with an error;
    // their handlers hold the connection, so it outlives them.
    void Shut() {
        resolver.cancel();
        // A socket that never connected, or whose peer has gone, cannot be shut down; it is closed all the same.
        asio::error_code ignored;
        // NOLINTBEGIN(bugprone-unused-return-value): what they return is `ignored` itself.
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        // NOLINTEND(bugprone-unused-return-value)
    }
};

namespace {

void SetTimeout(tcp::socket& socket, int option, int seconds) {
    timeval time{};
    time.tv_sec = std::max(0, seconds);
    setsockopt(socket.native_handle(), SOL_SOCKET, option, &time, sizeof time);
}

} // namespace

SocketClient::SocketClient(std::shared_ptr<NetworkEvents> events) : events_(std::move(events)) {}

// The order matters: clear `current_` so that completions stand down, post the close, release the
// guard so that `run` can return, then join. Handlers use `this`, so no member may go before the
// join. It must not run on the I/O thread, which would be joining itself.
SocketClient::~SocketClient() {
    if (!io_) return;
    std::shared_ptr<Connection> last;
    {
        const std::lock_guard lock(lock_);
        last = std::exchange(current_, nullptr);
    }
    if (last) asio::post(io_->context, [last] { last->Shut(); });
    // What is pending now ends as cancelled, finds no current connection and does nothing.
    io_->work.reset();
    io_->thread.join();
}

// A second call does nothing. The thread keeps a pointer to the context, which stays valid because
// `io_` holds it on the heap until after the join.
void SocketClient::Init() {
    if (io_) return;
    io_ = std::make_unique<Io>();
    io_->thread = std::thread([context = &io_->context] { context->run(); });
}

// Nothing is opened here. The command carries no address: `ConnectServer` reads `host_` and
// `port_` when `Update` reaches it.
void SocketClient::Connect(const std::string& host, int port, const std::string& /*ext*/) {
    {
        const std::lock_guard lock(lock_);
        host_ = host;
    }
    port_ = port;
    const std::lock_guard lock(commandsLock_);
    commands_.push_back({NetActionType::Connect, {}});
}

void SocketClient::SendMessage(Bytes frame) {
    const std::lock_guard lock(commandsLock_);
    commands_.push_back({NetActionType::Message, std::move(frame)});
}

void SocketClient::ClearEvents() {
    const std::lock_guard lock(commandsLock_);
    commands_.clear();
}

void SocketClient::ClearMemStream() {
    const std::lock_guard lock(lock_);
    splitter_.Clear();
}

std::size_t SocketClient::RemainingBytes() const {
    const std::lock_guard lock(lock_);
    return splitter_.Pending();
}

void SocketClient::PrintBytes(ByteView bs) {
    Debugger::LogWarning("{}", fmt::join(bs, ""));
}

std::string SocketClient::Host() const {
    const std::lock_guard lock(lock_);
    return host_;
}

bool SocketClient::IsConnected() const {
    const std::lock_guard lock(lock_);
    return isConnected_ && current_;
}

void SocketClient::Update() {
    while (true) {
        // Taken out under the lock but run without it: `Close` ends in `ClearEvents`, which takes
        // `commandsLock_` itself and would deadlock. The queue is looked at afresh each round, so
        // commands cleared by a close are not run.
        std::optional<Command> command;
        {
            const std::lock_guard lock(commandsLock_);
            if (commands_.empty()) return;
            command = std::move(commands_.front());
            commands_.pop_front();
        }
        switch (command->action) {
        case NetActionType::Connect: ConnectServer(); break;
        case NetActionType::Message: WriteMessage(std::move(command->frame)); break;
        case NetActionType::Logout: Close(); break;
        }
    }
}

// A lookup that throws is logged and falls back to the given host over IPv4, so it does not stop
// the connect.
std::pair<std::string, bool> SocketClient::GetIPType(const std::string& host, const std::string& port) {
    try {
        return ReadIPType(Platform::GetIPv6(host, port), host);
    } catch (const std::exception& failure) {
        Debugger::LogError("GetIPv6 error:{}", failure.what());
    }
    return {host, false};
}

// The tag is the text between the first "&&" and the next one or the end. For host "h",
// "a&&ipv6&&b" gives "a" with IPv6, whereas "a&&ipv4" and "a" both give "h" without it.
std::pair<std::string, bool> SocketClient::ReadIPType(std::string_view answer, const std::string& host) {
    const std::size_t split = answer.find("&&");
    if (split != std::string_view::npos) {
        const std::string_view tag = answer.substr(split + 2);
        if (tag.substr(0, tag.find("&&")) == "ipv6") return {std::string(answer.substr(0, split)), true};
    }
    return {host, false};
}

void SocketClient::ConnectServer() {
    Debugger::Log("ConnectServer");
    if (!io_) Init();
    const auto [lookedUp, ipv6] = GetIPType(Host(), std::to_string(port_));
    const GameConfig& config = GameConfig::Current();
    // Copied here and captured by value, so the I/O thread does not read the configuration.
    const int sendTimeout = config.tcpSendTimeout;
    const int receiveTimeout = config.tcpReceiveTimeout;

    auto connection = std::make_shared<Connection>(io_->context);
    {
        const std::lock_guard lock(lock_);
        if (!lookedUp.empty()) host_ = lookedUp;
        // The earlier socket is closed, so that nothing of it reaches the new connection.
        if (current_) asio::post(io_->context, [earlier = current_] { earlier->Shut(); });
        // The swap, the flag and the splitter change under one lock. A read completion of the
        // earlier socket has either run before, and its leftover bytes are cleared here, or finds
        // itself no longer current.
        current_ = connection;
        isConnected_ = false;
        splitter_.Clear();
    }
    const std::string port = std::to_string(port_);
    const tcp family = ipv6 ? tcp::v6() : tcp::v4();
    // The socket is opened on the I/O thread, the only one that touches it. `Host()` is evaluated
    // here on the caller's thread and takes `lock_`, so this must stay outside the block above.
    asio::post(io_->context, [this, connection, host = Host(), port, family, sendTimeout, receiveTimeout] {
        try {
            connection->socket.open(family);
            connection->socket.set_option(tcp::no_delay(true));
            SetTimeout(connection->socket, SO_SNDTIMEO, sendTimeout);
            SetTimeout(connection->socket, SO_RCVTIMEO, receiveTimeout);
        } catch (const std::exception& failure) {
            Close();
            Debugger::LogWarning("{}", failure.what());
            return;
        }
        // Resolving is limited to the family that the socket was opened with, so the address found
        // fits it.
        connection->resolver.async_resolve(
            family, host, port,
            [this, connection](const asio::error_code& error, const tcp::resolver::results_type& found) {
                // A connection that cannot be made stays silent.
                if (error || found.empty()) return;
                connection->socket.async_connect(*found.begin(), [this, connection](const asio::error_code& failed) {
                    if (!failed) OnConnect(connection);
                });
            });
    });
}

void SocketClient::OnConnect(const std::shared_ptr<Connection>& connection) {
    try {
        const std::lock_guard lock(lock_);
        if (!IsCurrent(connection)) return;
        // Set before the read starts, because the read's completion gives up when the flag is off.
        isConnected_ = true;
        // That completion runs later on this same thread, so the connect event is queued ahead of
        // any frame.
        Read(connection);
        events_->Add(Protocal::Connect, engine::ToBytes("connect"));
    } catch (const std::exception& failure) {
        Debugger::LogError("OnConnect Exception: {}", failure.what());
    }
}

void SocketClient::Read(const std::shared_ptr<Connection>& connection) {
    connection->socket.async_read_some(asio::buffer(connection->byteBuffer),
                                       [this, connection](const asio::error_code& error, std::size_t count) {
                                           {
                                               const std::lock_guard lock(lock_);
                                               if (!isConnected_ || !IsCurrent(connection)) return;
                                           }
                                           // An orderly end by the peer becomes event 103, any
                                           // other error 102 with its message.
                                           if (error == asio::error::eof || (!error && count == 0)) {
                                               OnDisconnected(connection, DisType::Disconnect, "bytesRead < 1");
                                           } else if (error) {
                                               OnDisconnected(connection, DisType::Exception, error.message());
                                           } else {
                                               OnRead(connection, count);
                                           }
                                       });
}

// The check, the splitting and the queuing of events share one hold of `lock_`. `Close` needs the
// same lock, so once it has returned no frame of that socket can still be queued.
void SocketClient::OnRead(const std::shared_ptr<Connection>& connection, std::size_t count) {
    std::optional<std::string> failure;
    {
        const std::lock_guard lock(lock_);
        if (!IsCurrent(connection)) return;
        // One snapshot serves the whole chunk; a cipher set meanwhile counts from the next read.
        const std::shared_ptr<const FrameCipher> cipher = cipher_.load();
        try {
            splitter_.Receive({connection->byteBuffer.data(), count}, withMsgSN_, cipher.get(),
                              [this](int msgId, std::optional<int> sn, Bytes payload) {
                                  if (sn) {
                                      events_->Add(msgId, *sn, std::move(payload));
                                  } else {
                                      events_->Add(msgId, std::move(payload));
                                  }
                              });
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (!failure) Read(connection);
    }
    // The close takes the lock itself.
    if (failure) OnDisconnected(connection, DisType::Exception, *failure);
}

// A frame is dropped with a warning, not kept, until the connect has completed. One queued right
// behind a connect usually meets that case, so senders should wait for event 101.
void SocketClient::WriteMessage(Bytes frame) {
    const std::lock_guard lock(lock_);
    if (!isConnected_ || !current_) {
        Debugger::LogWarning("WriteMessage failed because not connected.");
        return;
    }
    asio::post(io_->context, [this, connection = current_, frame = std::move(frame)]() mutable {
        // Frames go out whole and in order, one write at a time.
        connection->writes.push_back(std::move(frame));
        // A size of 1 means that no write is under way. With A, B and C posted in turn, A starts
        // at once, B and C only queue, and the completion of A pops it and starts B.
        if (connection->writes.size() == 1) Write(connection);
    });
}

// `asio::buffer` only refers to the frame, so it is popped in the completion and not before. A
// write error is just logged here; disconnect events come from the read side.
void SocketClient::Write(const std::shared_ptr<Connection>& connection) {
    asio::async_write(connection->socket, asio::buffer(connection->writes.front()),
                      [this, connection](const asio::error_code& error, std::size_t) {
                          {
                              const std::lock_guard lock(lock_);
                              if (!IsCurrent(connection)) return;
                          }
                          if (error) Debugger::LogError("OnWrite exception--->>>{}", error.message());
                          connection->writes.pop_front();
                          if (!connection->writes.empty()) Write(connection);
                      });
}

void SocketClient::OnDisconnected(const std::shared_ptr<Connection>& connection, DisType dis, const std::string& msg) {
    Debugger::LogWarning("OnDisconnected > {} type:>{}", msg, dis == DisType::Exception ? "Exception" : "Disconnect");
    // Closed or replaced meanwhile: that close said all there is to say.
    if (!Shutdown(&connection)) return;
    // Added after `Shutdown` has emptied the command queue, so a reconnect that a script queues in
    // answer to this event is not dropped with the old commands.
    events_->Add(dis == DisType::Exception ? Protocal::Exception : Protocal::Disconnect, engine::ToBytes(msg));
}

void SocketClient::Close() {
    Shutdown(nullptr);
}

// Null closes whatever is current and succeeds even when nothing is open. With `expected`, the
// comparison and the close happen under one lock, so of two racing closes of a connection only one
// reports it.
bool SocketClient::Shutdown(const std::shared_ptr<Connection>* expected) {
    {
        const std::lock_guard lock(lock_);
        if (expected && !IsCurrent(*expected)) return false;
        isConnected_ = false;
        splitter_.Clear();
        // Posted, not called, since a close may come from any thread and the socket belongs to the
        // I/O thread.
        if (current_ && io_) asio::post(io_->context, [closed = current_] { closed->Shut(); });
        current_.reset();
    }
    ClearEvents();
    closed_ = true;
    Debugger::Log("Close Socket");
    return true;
}

} // namespace tarsk
