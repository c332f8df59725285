#pragma once

#include <memory>
#include <string>

namespace tarsk::services {

/// The content servers on loopback: the files of a folder as they lie, with ranges, so that the update, the pack
/// and the downloads resume as they would against any web server. Serves on a thread of its own until destroyed.
class ContentServer {
public:
    /// Port 0 takes a free one. Throws when the folder is missing.
    ContentServer(const std::string& root, int port = 0);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    int Port() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace tarsk::services
