#pragma once

#include "client/core/Callbacks.h"

namespace tarsk {

/// Runs callbacks after a delay in game time. The boot object adds it last of its managers; scripts reach the
/// component through `ioo.componentUtils` but none of its operations.
class ComponentUtils final : public Component {
public:
    /// A delay of 0 or less, or one that is no number, calls `func` before this returns. Nothing happens for an empty
    /// `func` or on an inactive object. A pending call ends with `CancelAllCall`, with this component and when its
    /// object is deactivated.
    void DelayCall(Callback func, float delay);
    /// The routine of `DelayCall`, not started.
    Routine YieldDelayCall(Callback func, float delay);
    void CancelAllCall() { StopAllRoutines(); }

    static void Describe(auto& type) { type.Class("Com.Orvel.Framework.Utils.ComponentUtils", Extends<Component>); }
};

} // namespace tarsk
