#include "apps/tarsk-services/GameServer.h"

#include "client/net/FrameSplitter.h"
#include "client/net/NetworkManager.h"

#include <asio.hpp>

#include <deque>
#include <thread>

namespace tarsk::services {

using asio::ip::tcp;

namespace {

/// One client: all of it runs on the server's thread.
class Session : public std::enable_shared_from_this<Session> {
public:
    explicit Session(tcp::socket socket) : socket_(std::move(socket)) {}

    void Read() {
        socket_.async_read_some(
            asio::buffer(buffer_), [self = shared_from_this()](const asio::error_code& error, std::size_t count) {
                if (error) return;
                try {
                    self->splitter_.Receive({self->buffer_.data(), count}, self->withSN_, self->cipher_.get(),
                                            [&](int msgId, std::optional<int> sn, Bytes payload) {
                                                self->Answer(msgId, sn, std::move(payload));
                                            });
                } catch (const std::exception&) {
                    // A peer that cannot frame its messages is let go.
                    self->socket_.close();
                    return;
                }
                self->Read();
            });
    }

private:
    void Answer(int msgId, std::optional<int> sn, Bytes payload) {
        Send(NetworkManager::BuildFrame(msgId, sn, payload, cipher_.get()));
        if (msgId == GameServer::kSetKey) {
            cipher_ = payload.empty() ? nullptr : std::make_shared<const FrameCipher>(payload);
        } else if (msgId == GameServer::kSetForm) {
            withSN_ = !payload.empty() && payload[0] == 1;
        }
    }

    void Send(Bytes frame) {
        writes_.push_back(std::move(frame));
        if (writes_.size() == 1) Write();
    }

    void Write() {
        asio::async_write(socket_, asio::buffer(writes_.front()),
                          [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                              if (error) return;
                              self->writes_.pop_front();
                              if (!self->writes_.empty()) self->Write();
                          });
    }

    tcp::socket socket_;
    std::array<std::uint8_t, 8192> buffer_{};
    FrameSplitter splitter_;
    std::shared_ptr<const FrameCipher> cipher_;
    bool withSN_ = false;
    std::deque<Bytes> writes_;
};

} // namespace

struct GameServer::State {
    explicit State(int port)
        : acceptor(context, tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port))) {}

    void Accept() {
        acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
            if (error) return;
            std::make_shared<Session>(std::move(socket))->Read();
            Accept();
        });
    }

    asio::io_context context;
    tcp::acceptor acceptor;
    std::thread thread;
};

GameServer::GameServer(int port) : state_(std::make_unique<State>(port)) {
    state_->Accept();
    state_->thread = std::thread([state = state_.get()] { state->context.run(); });
}

GameServer::~GameServer() {
    state_->context.stop();
    state_->thread.join();
}

int GameServer::Port() const {
    return state_->acceptor.local_endpoint().port();
}

} // namespace tarsk::services
