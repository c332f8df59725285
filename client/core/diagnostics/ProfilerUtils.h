#pragma once

namespace tarsk {

/// The process's memory figures in the log, for a developer chasing growth. Nothing calls it.
class ProfilerUtils {
public:
    /// With `forceCollect`, the scripts' garbage is collected first.
    static void LogMemory(bool forceCollect);
};

} // namespace tarsk
