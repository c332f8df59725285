#pragma once

#include "engine/scene/Component.h"

namespace tarsk::toolkit {

/// The top of a screen's widgets. It scales itself so that what lies below it is laid out in design pixels whatever
/// the screen's size: under a camera of orthographic size 1 at the root, the screen is `ActiveHeight` units tall.
class Root final : public engine::Component {
public:
    /// The design height that the screen shows: `manualHeight` when fitting the height, as much as the design width
    /// needs when fitting the width, the larger of the two when fitting both, and the screen's pixels otherwise.
    int ActiveHeight() const;
    /// Design pixels per screen pixel.
    float PixelSizeAdjustment() const;
    /// Sets its scale from the screen's size; the toolkit does it every frame.
    void UpdateScale();

    int manualWidth = 750;
    int manualHeight = 1334;
    bool fitWidth = false;
    bool fitHeight = true;

    static void Describe(auto& type) {
        type.Class("Toolkit.Root", engine::Extends<engine::Component>);
        type.Field("manualWidth", &Root::manualWidth);
        type.Field("manualHeight", &Root::manualHeight);
        type.Field("fitWidth", &Root::fitWidth);
        type.Field("fitHeight", &Root::fitHeight);
        type.Property("activeHeight", &Root::ActiveHeight);
        type.Property("pixelSizeAdjustment", &Root::PixelSizeAdjustment);
        type.Method("UpdateScale", &Root::UpdateScale);
    }

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace tarsk::toolkit
