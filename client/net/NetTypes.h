#pragma once

#include "client/net/ByteBuffer.h"
#include "client/net/NetworkManager.h"
#include "client/net/NetworkObserver.h"
#include "client/net/NetworkTest.h"
#include "client/net/Ping.h"
#include "client/net/Protocal.h"

namespace tarsk {

using NetTypes = TypeList<NetworkManager, Protocal, ByteBuffer, NetworkObserver, NetworkObserver::CallbackNetStatus,
                          NetworkTest, Ping>;

} // namespace tarsk
