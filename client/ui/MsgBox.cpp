/*
 * Opens and closes a dialog by the first means it has: a tween, an animator state, or at once.
 * Each opening ends in ShowStep and each closing in HideStep, which asks the layer manager to
 * destroy the box and passes the result on. What the box hands to the tween, the listener and the
 * delayed call is wrapped in WhileAlive, since these can fire later.
 */
#include "client/ui/MsgBox.h"

#include "client/core/Debugger.h"
#include "client/core/ioo.h"
#include "client/ui/UIManager.h"
#include "engine/animation/Animator.h"
#include "engine/toolkit/EventListener.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Tweener.h"

namespace tarsk {
namespace {

/// The label of the box's descendant of that name, wherever the template puts it.
toolkit::Label* LabelNamed(SceneObject& box, std::string_view name) {
    // Inactive objects count too, so a label in a hidden branch is found.
    SceneObject* found =
        box.Search(engine::Inactive::Include, [&](const SceneObject& object) { return object.Name() == name; });
    return found ? found->GetComponent<toolkit::Label>() : nullptr;
}

} // namespace

toolkit::Label* MsgBox::Content() {
    // A found label is kept, and a failed search is repeated at the next call. The title is
    // searched for each time.
    if (!lblContent) lblContent = LabelNamed(Owner(), "lblContent");
    return lblContent;
}

toolkit::Label* MsgBox::Title() {
    return LabelNamed(Owner(), "lblTitle");
}

void MsgBox::Init(const std::string& content, CallbackInt result) {
    SetContent(content);
    callback = std::move(result);
}

void MsgBox::SetTitle(const std::string& title) {
    if (toolkit::Label* label = Title()) label->SetText(title);
}

void MsgBox::SetContent(const std::string& content) {
    if (toolkit::Label* label = Content()) label->SetText(content);
}

void MsgBox::SetContentAlignment(int alignment) {
    // The cast below checks nothing, so other codes stop here: -1 or 3 leaves the alignment as it
    // was.
    if (alignment < 0 || alignment > 2) return;
    if (toolkit::Label* label = Content()) label->SetAlignment(static_cast<toolkit::Label::Alignment>(alignment));
}

void MsgBox::SetContentFontSize(int size) {
    if (toolkit::Label* label = Content()) label->SetFontSize(size);
}

void MsgBox::ClickBgClose() {
    toolkit::EventListener::Get(Owner()).onClick = WhileAlive(this, [this](SceneObject* /*go*/) { OnCancel(); });
}

void MsgBox::SetBlackVisible(bool visible) {
    if (blackBg) blackBg->SetActive(visible);
}

void MsgBox::TweenIn() {
    if (tweener) {
        // One tween serves both directions, so each direction installs its own end handler before
        // it plays.
        tweener->onFinished = WhileAlive(this, [this] { ShowStep(); });
        tweener->ResetToBeginning();
        tweener->PlayForward();
        return;
    }
    // The opening state's animation event ends the opening, through `OnMsgBoxAnimation("open")`.
    if (animator && !openAnimation.empty()) {
        animator->Play(openAnimation);
        return;
    }
    ShowStep();
}

void MsgBox::ShowStep() {
    SetBlackVisible(true);
    if (showCallback) showCallback();
}

void MsgBox::TweenOut(int result) {
    // The callback stays in place here, so OK can report 1 again and again. A cancel, with 0, goes
    // on to close the box.
    if (okStay && result == 1) {
        if (callback) callback(1);
        return;
    }
    SetBlackVisible(false);
    if (tweener) {
        tweener->onFinished = WhileAlive(this, [this, result] { HideStep(result); });
        tweener->PlayReverse();
        return;
    }
    if (animator && !closeAnimation.empty()) {
        // The closing event brings only a text, so the result waits here until OnMsgBoxAnimation
        // passes it to HideStep.
        closeRet = result;
        animator->Play(closeAnimation);
        return;
    }
    HideStep(result);
}

void MsgBox::OnMsgBoxAnimation(const std::string& param) {
    if (param == "open") {
        ShowStep();
    } else if (Owner().IsActiveInHierarchy()) {
        DelayCall(Callback(WhileAlive(this, [this] { HideStep(closeRet); })), 0);
    }
}

void MsgBox::HideStep(int result) {
    Debugger::Log("HideCallback {}", result);
    if (UIManager* ui = ioo::uiManager()) ui->DestroyMsgBox(&Owner());
    // Told once: a second end of the same box reports nothing.
    if (const CallbackInt receiver = std::exchange(callback, {})) receiver(result);
}

void MsgBox::DelayCall(Callback later, float delay) {
    if (later && Owner().IsActiveInHierarchy()) StartRoutine(CallLater(std::move(later), delay));
}

Routine MsgBox::CallLater(Callback later, float delay) {
    co_await (delay == 0 ? Wait::Frame() : Wait::Seconds(delay));
    later();
}

} // namespace tarsk
