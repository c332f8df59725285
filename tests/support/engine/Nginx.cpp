/*
 * Starts an nginx process on a loopback port that the kernel picked, and ends it with the object.
 * The constructor writes a configuration into the work folder, spawns the process there and then
 * tries to connect until something accepts or the attempts run out. `Running` makes the same
 * connection test, so a failed spawn shows there.
 */
#include "tests/support/engine/Nginx.h"

#include "tests/support/engine/Program.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace tarsk::test {
namespace {

int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero here, which asks the kernel for a free one; `getsockname` then reads
    // back its choice.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

} // namespace

Nginx::Nginx(const engine::Path& root, const engine::Path& work) : port_(FreePort()) {
    std::filesystem::create_directories(work);
    const std::string w = work.string();
    // In the foreground and without a master, the spawned process is the server itself, so its id
    // is enough to end it. Doubled braces come out of fmt as single ones.
    const std::string config = fmt::format(
        "daemon off;\nmaster_process off;\nworker_processes 1;\npid {0}/nginx.pid;\nerror_log {0}/error.log;\n"
        "events {{ worker_connections 64; }}\n"
        "http {{\n access_log off;\n client_body_temp_path {0}/body;\n proxy_temp_path {0}/proxy;\n"
        " fastcgi_temp_path {0}/fastcgi;\n uwsgi_temp_path {0}/uwsgi;\n scgi_temp_path {0}/scgi;\n"
        " default_type application/octet-stream;\n sendfile on;\n"
        " server {{ listen 127.0.0.1:{1}; root {2}; }}\n}}\n",
        w, port_, root.string());
    engine::ReplaceFile(work / "nginx.conf", config);
    pid_ = SpawnIn(work, "/usr/sbin/nginx", {"-c", w + "/nginx.conf", "-p", w + "/", "-e", w + "/error.log"},
                   work / "output.log");
    for (int i = 0; i < 500 && pid_ > 0 && !Accepts(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

Nginx::~Nginx() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Collecting the status leaves no zombie behind, and the server is gone before the destructor
    // returns.
    waitpid(pid_, &status, 0);
}

bool Nginx::Running() const {
    return pid_ > 0 && Accepts();
}

std::string Nginx::Url() const {
    return fmt::format("http://127.0.0.1:{}/", port_);
}

bool Nginx::Accepts() const {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(probe);
    return connected;
}

} // namespace tarsk::test
