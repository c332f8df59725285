#pragma once

#include "engine/base/Files.h"

#include <sys/types.h>

#include <string>

namespace tarsk::test {

/// A stock nginx on loopback that serves a folder as it is, with a configuration of its own in a folder of its own.
/// It is started by its process id and stopped by it.
class Nginx {
public:
    /// Waits up to five seconds for it to listen; `Running` tells whether it does.
    Nginx(const engine::Path& root, const engine::Path& work);
    ~Nginx();
    Nginx(const Nginx&) = delete;
    Nginx& operator=(const Nginx&) = delete;

    bool Running() const;
    std::string Url() const;

private:
    bool Accepts() const;

    int port_ = 0;
    pid_t pid_ = -1;
};

} // namespace tarsk::test
