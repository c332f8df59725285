#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// Plays the tweens below its object forward each time it is enabled: an achievement's entrance. The first tween found,
/// which is the object's own when it has one, is left to whoever starts it.
class UIAchvAnim final : public Component {
public:
    static void Describe(auto& type) { type.Class("UIAchvAnim", Extends<Component>); }

private:
    void OnEnable() override;
};

/// Marks an object whose panel has an entrance of its own; it does nothing itself.
class UIPanelAnim final : public Component {
public:
    static void Describe(auto& type) { type.Class("UIPanelAnim", Extends<Component>); }
};

} // namespace tarsk
