#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Files.h"

#include <map>

namespace tarsk::pack {

/// The pieces of the content servers' files: the lists' signature and the resource pack.
class ServerFiles {
public:
    /// An Ed25519 private key in PEM. Throws `Error` for a file that holds none.
    explicit ServerFiles(const std::optional<engine::Path>& signingKey);

    bool Signs() const { return !publicKey_.empty(); }
    /// The key's public half in hex, for the package's settings.
    const std::string& PublicKey() const { return publicKey_; }
    /// With a key, the signature of the text in hex; without one, its SHA-256 in hex.
    std::string Sign(std::string_view text) const;

    /// A zip archive of the files, in their order, with fixed times, so that the same files give the same bytes.
    /// Movies are stored as they are, since they are compressed already.
    static engine::Bytes Zip(const std::map<std::string, engine::Bytes>& files);

private:
    engine::Bytes privateKey_;
    std::string publicKey_;
};

} // namespace tarsk::pack
