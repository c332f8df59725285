#pragma once

#include "client/core/Callbacks.h"

namespace tarsk {

namespace toolkit {
class TweenAlpha;
class TweenPosition;
class Widget;
} // namespace toolkit

/// One floating tip: a text on a background in one of the template's styles, that fades out while it slides up. It
/// slides by whole background heights, so that the tips shown together stack without overlapping.
///
/// Each style is a child of the tip with a label "lblMsg", a sprite "sprBg" and a texture "texIcon", which shows once
/// a tip brings a picture.
class MsgTip final : public Component {
public:
    /// Shows the text in a style; a style that the template lacks logs a warning and uses the first. `disappeared`
    /// is heard once, when the fade has ended.
    void PopMsg(const std::string& text, int type, engine::Texture* icon, Callback disappeared);
    /// Slides one background height further up; `finished` is heard once, when the slide ends or the tip goes first.
    void MoveUp(Callback finished);

    std::vector<Handle<SceneObject>> tipObjs;
    Handle<toolkit::TweenAlpha> alphaTween;
    Handle<toolkit::TweenPosition> posTween;
    int minWidth = 466;
    int labelWidthAdd = 84;
    /// Background heights per move.
    float interval = 1;
    Handle<toolkit::Widget> sprBg;
    int moveTimes = 0;
    Callback moveFinished;
    Callback disappeared;

    static void Describe(auto& type) {
        type.Class("MsgTip", Extends<Component>);
        type.Field("tipObjs", &MsgTip::tipObjs);
        type.Field("alphaTween", &MsgTip::alphaTween);
        type.Field("posTween", &MsgTip::posTween);
        type.Field("minWidth", &MsgTip::minWidth);
        type.Field("labelWidthAdd", &MsgTip::labelWidthAdd);
        type.Field("interval", &MsgTip::interval);
    }

private:
    void Awake() override;
    void OnMoveFinished();
    void OnDisappeared();
};

} // namespace tarsk
