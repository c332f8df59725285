#pragma once

#include "client/account/Localize.h"

namespace tarsk {

using AccountTypes = TypeList<Localize>;

} // namespace tarsk
