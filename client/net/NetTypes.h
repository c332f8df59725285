#pragma once

#include "client/net/NetworkManager.h"
#include "client/net/Protocal.h"

namespace tarsk {

using NetTypes = TypeList<NetworkManager, Protocal>;

} // namespace tarsk
