#include "apps/tarsk-services/ContentServer.h"

#include "engine/base/Error.h"

#include <httplib.h>

#include <filesystem>
#include <thread>

namespace tarsk::services {

struct ContentServer::State {
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

ContentServer::ContentServer(const std::string& root, int port) : state_(std::make_unique<State>()) {
    if (!std::filesystem::is_directory(root)) throw engine::Error("{} is no folder", root);
    // The mount point refuses paths that climb out of the folder, and answers ranges itself.
    if (!state_->server.set_mount_point("/", root)) throw engine::Error("cannot serve {}", root);
    state_->port = port == 0 ? state_->server.bind_to_any_port("127.0.0.1")
                             : (state_->server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (state_->port < 0) throw engine::Error("cannot listen on 127.0.0.1:{}", port);
    state_->thread = std::thread([this] { state_->server.listen_after_bind(); });
}

ContentServer::~ContentServer() {
    state_->server.stop();
    if (state_->thread.joinable()) state_->thread.join();
}

int ContentServer::Port() const {
    return state_->port;
}

} // namespace tarsk::services
