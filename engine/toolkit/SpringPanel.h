#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace tarsk::toolkit {

/// Slides a panel's object to a place, fast at first and slowing as it arrives, moving the clip region the other way so
/// that the view stays put while the content moves. Scroll views spring back with it.
class SpringPanel final : public engine::Component {
public:
    using Finished = engine::Delegate<"Toolkit.SpringPanel.OnFinished", void()>;

    /// Adds one to the object when it has none, and starts it.
    static SpringPanel& Begin(engine::SceneObject& object, engine::Vector3 target, float strength);

    /// In the parent's coordinates.
    engine::Vector3 target{0};
    /// How quickly it closes in: the share of the way left that it covers in a second grows with it.
    float strength = 10;
    Finished onFinished;

    static void Describe(auto& type) {
        type.Class("Toolkit.SpringPanel", engine::Extends<engine::Component>);
        type.Field("target", &SpringPanel::target);
        type.Field("strength", &SpringPanel::strength);
        type.Field("onFinished", &SpringPanel::onFinished, engine::ForScripts);
        type.StaticMethod("Begin", &SpringPanel::Begin);
    }

private:
    void Update() override;
};

/// Moves a panel's object by `offset` in its parent's coordinates, and its clip region by as much the other way.
void MovePanel(engine::SceneObject& object, engine::Vector3 offset);

} // namespace tarsk::toolkit
