#pragma once

#include "engine/toolkit/EventCamera.h"
#include "engine/toolkit/ScrollView.h"

namespace tarsk::toolkit {

/// When a drag of the scroll view above ends, springs the child of its object that is nearest the middle of the view
/// to the middle: a carousel of pages or cards. Put it on the grid or table that holds the items.
class CenterOnChild final : public engine::Component {
public:
    /// The child that was centred last, or none.
    engine::SceneObject* CenteredObject() const { return centered_; }
    /// Centres the nearest child now.
    void Recenter();
    /// Springs the view so that this child, or any object inside the view's content, comes to the middle.
    void CenterOn(engine::Transform& target);

    float springStrength = 8;
    EventCamera::ObjectEvent onCenter;

    static void Describe(auto& type) {
        type.Class("Toolkit.CenterOnChild", engine::Extends<engine::Component>);
        type.Field("springStrength", &CenterOnChild::springStrength);
        type.Field("onCenter", &CenterOnChild::onCenter, engine::ForScripts);
        type.Property("centeredObject", &CenterOnChild::CenteredObject);
        type.Method("Recenter", &CenterOnChild::Recenter);
        type.Method("CenterOn", &CenterOnChild::CenterOn);
    }

private:
    void OnEnable() override;
    void OnDisable() override;
    ScrollView* View() const;

    engine::Handle<ScrollView> hooked_;
    ScrollView::Notification hook_;
    engine::Handle<engine::SceneObject> centered_;
};

} // namespace tarsk::toolkit
