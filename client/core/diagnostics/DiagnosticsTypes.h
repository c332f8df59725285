#pragma once

#include "client/core/diagnostics/StuckChecker.h"
#include "client/core/diagnostics/TestBlocker.h"

namespace tarsk {

using DiagnosticsTypes = TypeList<StuckChecker, StuckChecker::StuckHandle, TestBlocker>;

} // namespace tarsk
