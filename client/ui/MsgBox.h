#pragma once

#include "client/core/Callbacks.h"

namespace tarsk {

namespace engine {
class Animator;
}
namespace toolkit {
class Label;
class Tweener;
} // namespace toolkit

/// A modal dialog on the root of a message-box template: a title, a content text and buttons that end it with 1 (OK)
/// or 0 (cancel, a tap on the background, the back key). It opens by playing its tween forward, or at once without
/// one, and closes by playing it back. Without a tween, an animator plays `openAnimation` and `closeAnimation`, whose
/// events end the opening and the closing. The layer manager's queue shows one box at a time.
///
/// The template's OK and cancel buttons call `OnOk` and `OnCancel`. Its descendants "lblTitle" and "lblContent" are
/// the labels that the setters write; a setter without its label does nothing.
class MsgBox : public Component {
public:
    /// The text, and who hears the result. A box ends once: its receiver is forgotten as it is told.
    virtual void Init(const std::string& content, CallbackInt callback);
    virtual void SetTitle(const std::string& title);
    virtual void SetContent(const std::string& content);
    /// The toolkit's alignment code: 0 left, 1 centre, 2 right.
    virtual void SetContentAlignment(int alignment);
    virtual void SetContentFontSize(int size);
    /// Heard once the box has opened; set in the creation callback, it comes too late for a box that opens at once.
    virtual void SetShowCallback(Callback shown) { showCallback = std::move(shown); }
    /// OK then reports 1 and keeps the box open.
    virtual void SetOkStay(bool stay) { okStay = stay; }
    virtual void OnOk() { TweenOut(1); }
    virtual void OnCancel() { TweenOut(0); }
    virtual void Show() { TweenIn(); }
    /// A tap on the box's own object, its background, cancels it.
    virtual void ClickBgClose();

    void TweenIn();
    void TweenOut(int result);
    /// After a frame for exactly 0, else after that many seconds, while the box is active.
    void DelayCall(Callback callback, float delay);
    /// The animation's events: "open" ends the opening, anything else the closing, a frame later.
    void OnMsgBoxAnimation(const std::string& param);
    void SetBlackVisible(bool visible);

    const std::string& ResPath() const { return resPath_; }
    void SetResPath(std::string path) { resPath_ = std::move(path); }

    Handle<SceneObject> blackBg;
    Handle<toolkit::Tweener> tweener;
    Handle<engine::Animator> animator;
    std::string openAnimation;
    std::string closeAnimation;
    Handle<toolkit::Label> lblContent;
    CallbackInt callback;
    Callback showCallback;
    bool okStay = false;
    int closeRet = 0;

    static void Describe(auto& type) {
        type.Class("MsgBox", Extends<Component>);
        type.Field("blackBg", &MsgBox::blackBg, ForBoth);
        type.Field("tweener", &MsgBox::tweener, ForBoth);
        type.Field("animator", &MsgBox::animator, ForBoth);
        type.Field("openAnimation", &MsgBox::openAnimation, ForBoth);
        type.Field("closeAnimation", &MsgBox::closeAnimation, ForBoth);
        type.Field("lblContent", &MsgBox::lblContent, ForTemplates);
        type.Property("ResPath", &MsgBox::ResPath, &MsgBox::SetResPath);
        type.Method("Init", &MsgBox::Init, Omittable{1});
        type.Method("SetTitle", &MsgBox::SetTitle);
        type.Method("SetContent", &MsgBox::SetContent);
        type.Method("SetContentAlignment", &MsgBox::SetContentAlignment);
        type.Method("SetContentFontSize", &MsgBox::SetContentFontSize);
        type.Method("SetShowCallback", &MsgBox::SetShowCallback);
        type.Method("SetOkStay", &MsgBox::SetOkStay);
        type.Method("OnOk", &MsgBox::OnOk, ForBoth);
        type.Method("OnCancel", &MsgBox::OnCancel, ForBoth);
        type.Method("Show", &MsgBox::Show);
        type.Method("ClickBgClose", &MsgBox::ClickBgClose, ForBoth);
        type.Method("TweenIn", &MsgBox::TweenIn);
        type.Method("TweenOut", &MsgBox::TweenOut);
        type.Method("DelayCall", &MsgBox::DelayCall);
        type.Method("OnMsgBoxAnimation", &MsgBox::OnMsgBoxAnimation, ForTemplates);
    }

protected:
    void Awake() override { SetBlackVisible(false); }

private:
    void ShowStep();
    void HideStep(int result);
    toolkit::Label* Content();
    toolkit::Label* Title();
    Routine CallLater(Callback callback, float delay);

    std::string resPath_;
};

} // namespace tarsk
