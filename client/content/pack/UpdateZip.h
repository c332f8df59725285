#pragma once

#include "client/core/Callbacks.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/ProgressBar.h"
#include "engine/toolkit/Widget.h"

namespace tarsk {

/// The first-run pack's panel: a status text over a progress bar, and a box that asks the player to confirm a new
/// attempt. The built-in template "Prefabs/updateZip" carries it at its root.
class UpdateZip final : public Component {
public:
    /// The percent of `progress` in the download text, and the speed.
    void refreshDownloadUpdateView(float progress, float speed);
    /// Kind 0 the download text, 1 the extraction text, any other the finished text.
    void refreshUpdateView(float progress, int kind);
    /// Shows `text` with one button; the box closes after `onConfirm` has run.
    void ShowConfirm(const std::string& text, Callback onConfirm);
    bool IsConfirming() const;
    /// What the box's button does.
    void Confirm();
    /// Gives the panel's labels the font of the content bundle `fontPath`: the panel shows before any bundle is
    /// loaded. A missing font leaves them blank, and is logged.
    void LoadFont();

    Handle<toolkit::Label> updateTip;
    Handle<toolkit::Slider> updateSlider;
    Handle<toolkit::Widget> bg;
    /// The box, hidden until it is needed, with its text.
    Handle<SceneObject> confirmBox;
    Handle<toolkit::Label> confirmText;
    std::string fontPath = "common/fonts/ui.ttc";

    static void Describe(auto& type) {
        type.Class("UpdateZip", Extends<Component>);
        type.Field("updateTip", &UpdateZip::updateTip);
        type.Field("updateSlider", &UpdateZip::updateSlider);
        type.Field("bg", &UpdateZip::bg);
        type.Field("confirmBox", &UpdateZip::confirmBox);
        type.Field("confirmText", &UpdateZip::confirmText);
        type.Field("fontPath", &UpdateZip::fontPath);
        type.Method("refreshDownloadUpdateView", &UpdateZip::refreshDownloadUpdateView);
        type.Method("refreshUpdateView", &UpdateZip::refreshUpdateView);
        type.Method("Confirm", &UpdateZip::Confirm, ForBoth);
    }

private:
    Callback onConfirm_;
};

} // namespace tarsk
