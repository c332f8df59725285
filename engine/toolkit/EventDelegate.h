#pragma once

#include "engine/base/Delegate.h"

namespace tarsk::toolkit {

/// The calls that a control makes for one of its events: a button's click, a toggle's or a bar's change, a tween's
/// end. A template fills them with operations of its components, a script with functions.
struct EventDelegate {
    using Callback = engine::Delegate<"Toolkit.EventDelegate.Callback", void()>;
};

} // namespace tarsk::toolkit
