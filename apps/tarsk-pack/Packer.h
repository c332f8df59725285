#pragma once

#include "apps/tarsk-pack/Game.h"
#include "engine/assets/Package.h"
#include "engine/scene/ObjectStore.h"

namespace tarsk::pack {

/// The content build. The same games give the same bytes. It uses the engine's services itself, so it cannot exist
/// beside an application.
class Packer {
public:
    struct Options {
        std::vector<engine::Path> games;
        engine::Path out;
        /// An Ed25519 private key in PEM that signs the file list.
        std::optional<engine::Path> signingKey;
    };

    explicit Packer(const Options& options);

    /// Replaces the output. For a fault in a game it throws an `Error` that names the file, and has changed nothing.
    void Pack();

private:
    /// What is to be written, by path.
    using Output = std::map<std::string, engine::Bytes>;

    engine::Bytes PackResources() const;
    /// The bundles and plain files of the content, with their manifest.
    Output PackContent() const;
    /// The bundles of the on-demand files, which only the download server has.
    Output PackDownloads() const;
    /// The content servers' folders: the update server's loose files, the pack and the downloads.
    void WriteServer(const Output& content, const Output& downloads) const;

    Game game_;
    engine::Path out_;
    std::optional<engine::Path> signingKey_;
    engine::Settings settings_;
    engine::Package package_;
    engine::ObjectStore objects_;
    engine::SharedInstances shared_;
};

} // namespace tarsk::pack
