#pragma once

#include <httplib.h>

namespace tarsk::test {

/// A web server on a free loopback port. Give it its routes, then `Start` it.
class HttpServer : public httplib::Server {
public:
    ~HttpServer() override;

    void Start();
    std::string Url(std::string_view path) const;

private:
    int port_ = 0;
    std::thread thread_;
};

} // namespace tarsk::test
