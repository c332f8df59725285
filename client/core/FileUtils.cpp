#include "client/core/FileUtils.h"

namespace tarsk {

bool FileUtils::WriteLog(const std::string& /*content*/, int /*typ*/) {
    return true;
}

} // namespace tarsk
