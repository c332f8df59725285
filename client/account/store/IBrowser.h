#pragma once

#include "client/core/Engine.h"

#include <string>

namespace tarsk {

/// Opens a web page of the account service for the player.
class IBrowser {
public:
    virtual ~IBrowser() = default;

    virtual void OpenURL(const std::string& url) = 0;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.Extension.IBrowser");
        type.Method("OpenURL", &IBrowser::OpenURL);
    }
};

} // namespace tarsk
