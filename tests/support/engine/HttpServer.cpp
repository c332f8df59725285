/*
 * Runs an httplib server on a thread of its own, from `Start`, which returns once the server is
 * running, until destruction, which stops it and joins the thread.
 */
#include "tests/support/engine/HttpServer.h"

#include <fmt/core.h>

namespace tarsk::test {

HttpServer::~HttpServer() {
    stop();
    if (thread_.joinable()) thread_.join();
}

void HttpServer::Start() {
    // Stopping waits for idle connections to time out.
    set_keep_alive_timeout(1);
    port_ = bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { listen_after_bind(); });
    while (!is_running()) std::this_thread::yield();
}

std::string HttpServer::Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", port_, path);
}

} // namespace tarsk::test
