#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// File and folder operations for the content lists and for scripts. Paths are used as given and joined by plain
/// concatenation. Reads and writes report a failure by their result and a log line; removals, renames and listings
/// pass the file system's error on. They keep no state, so any thread may call them.
class FileUtils {
public:
    /// The hook through which the log front hands on each line; it writes nothing.
    static bool WriteLog(const std::string& content, int typ);

    static void Describe(auto& type) {
        type.Library("Com.Orvel.Framework.Utils.FileUtils");
        type.StaticMethod("WriteLog", &FileUtils::WriteLog);
    }
};

} // namespace tarsk
