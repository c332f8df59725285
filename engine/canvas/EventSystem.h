#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tarsk::canvas {

class Selectable;

/// The input of the canvases, apart from the toolkit's event camera: each frame it hands the first finger's presses
/// and clicks to the selectable that it meets on top, and keeps the selection that typing goes to. A tap that meets
/// nothing clears the selection. Only the first enabled event system of a scene acts; disabling it leaves every
/// canvas deaf and ends the typing, and enabling it again gives the input back.
class EventSystem final : public engine::Component {
public:
    /// The one that acts, or none.
    static EventSystem* Current();

    Selectable* CurrentSelected() const { return selected_.Get(); }
    /// Tells the old selection that it lost it and the new one that it has it. None clears it.
    void SetSelected(Selectable* selectable);
    /// The selectable on top at a screen point, interactable or not, or none.
    static Selectable* SelectableAt(engine::Vector2 screenPoint);

    static void Describe(auto& type) {
        type.Class("Engine.EventSystem", engine::Extends<engine::Component>);
        type.StaticProperty("current", &EventSystem::Current);
        type.Property("currentSelected", &EventSystem::CurrentSelected);
        type.Method("SetSelected", &EventSystem::SetSelected);
    }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    int finger_ = -1;
    engine::Handle<Selectable> pressed_;
    engine::Handle<Selectable> selected_;
};

} // namespace tarsk::canvas
