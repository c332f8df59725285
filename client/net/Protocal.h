#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// The event keys that the network and the scripts share. Keys below `HttpBegin` go to "OnSocketCallBack", the others
/// to "OnHttpCallBack", whatever their source.
struct Protocal {
    static constexpr int Connect = 101;
    static constexpr int Exception = 102;
    static constexpr int Disconnect = 103;
    static constexpr int HttpBegin = 9000;

    static void Describe(auto& type) {
        type.Library("Com.Orvel.Framework.Net.Protocal");
        type.Constant("Connect", Connect);
        type.Constant("Exception", Exception);
        type.Constant("Disconnect", Disconnect);
        type.Constant("HttpBegin", HttpBegin);
    }
};

} // namespace tarsk
