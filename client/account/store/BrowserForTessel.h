#pragma once

#include "client/account/store/IBrowser.h"

#include <string>

namespace tarsk {

/// The system's browser, for web addresses only: any other scheme is refused with a warning.
class BrowserForTessel final : public IBrowser {
public:
    void OpenURL(const std::string& url) override;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.Extension.BrowserForTessel", Extends<IBrowser>);
        type.Constructor(Taking<>);
    }
};

} // namespace tarsk
