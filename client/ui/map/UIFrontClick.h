#pragma once

#include "client/core/Engine.h"
#include "engine/toolkit/EventReceiver.h"

namespace tarsk {

/// A click on a strip's item centres the strip on that item.
class UIFrontClick final : public Component, public toolkit::EventReceiver {
public:
    static void Describe(auto& type) { type.Class("UIFrontClick", Extends<Component>); }

private:
    void OnClick() override;
};

} // namespace tarsk
