#pragma once

#include "client/core/Engine.h"

#include <optional>

namespace tarsk {

/// Puts a text of the account text table into the label on its object, once, when it wakes.
class LocalizeHelper final : public Component {
public:
    /// The key; none does nothing.
    std::optional<std::string> LocalizeIndex;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.LocalizeHelper", Extends<Component>);
        type.Field("LocalizeIndex", &LocalizeHelper::LocalizeIndex);
    }

private:
    void Awake() override;
};

} // namespace tarsk
