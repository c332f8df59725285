#pragma once

#include "engine/base/Files.h"

#include <memory>
#include <string>

namespace httplib {
class SSLServer;
}

namespace tarsk::services {

/// A certificate authority made on the spot, and one server certificate that it signed for 127.0.0.1 and localhost.
/// A client that trusts the authority's certificate, and nothing else, talks to the servers that it makes.
class TlsAuthority {
public:
    TlsAuthority();
    ~TlsAuthority();
    TlsAuthority(const TlsAuthority&) = delete;
    TlsAuthority& operator=(const TlsAuthority&) = delete;

    /// The authority's certificate in PEM, which a client is to trust.
    std::string CertificatePem() const;
    /// Replaces the file.
    void WriteCertificate(const engine::Path& file) const;
    /// A server that shows the signed certificate; it lives no longer than the authority.
    std::unique_ptr<httplib::SSLServer> MakeServer() const;

private:
    struct Keys;
    std::unique_ptr<Keys> keys_;
};

} // namespace tarsk::services
