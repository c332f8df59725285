#pragma once

#include "client/net/ByteBuffer.h"
#include "client/net/NetworkManager.h"
#include "client/net/NetworkObserver.h"
#include "client/net/Protocal.h"

namespace tarsk {

using NetTypes = TypeList<NetworkManager, Protocal, ByteBuffer, NetworkObserver, NetworkObserver::CallbackNetStatus>;

} // namespace tarsk
