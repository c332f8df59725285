/*
 * Shows a tip by choosing a style, fitting its background to the text and starting a fade and a
 * slide together. PopMsg resets the state, so one object can serve again, and makes the first move
 * itself; each further MoveUp raises the target by a step. The end of the fade ends the tip:
 * OnDisappeared settles a pending move, hides the object and then tells the receiver.
 */
#include "client/ui/MsgTip.h"

#include "client/core/Debugger.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/TextureWidget.h"
#include "engine/toolkit/Tweens.h"

namespace tarsk {

void MsgTip::Awake() {
    // Both tweens rest until PopMsg and MoveUp play them.
    if (alphaTween) alphaTween->SetEnabled(false);
    if (posTween) posTween->SetEnabled(false);
}

void MsgTip::PopMsg(const std::string& text, int type, engine::Texture* icon, Callback whenGone) {
    // Count and position are reset together, because MoveUp derives its target from the count: a
    // leftover 3 would send a new tip to the fourth step.
    moveTimes = 0;
    disappeared = std::move(whenGone);
    GetTransform().SetLocalPosition(Vector3(0));
    Owner().SetActive(true);

    // With three styles, 0 to 2 pass, while -1 or 3 falls back to 0.
    if (type < 0 || type >= static_cast<int>(tipObjs.size())) {
        Debugger::LogWarning("MsgTip: there is no tip style {}, style 0 shows", type);
        type = 0;
    }
    SceneObject* style = nullptr;
    for (std::size_t i = 0; i < tipObjs.size(); ++i) {
        if (!tipObjs[i]) continue;
        const bool chosen = static_cast<int>(i) == type;
        tipObjs[i]->SetActive(chosen);
        if (chosen) style = tipObjs[i];
    }
    if (style) {
        SceneObject* label = style->Child("lblMsg");
        SceneObject* background = style->Child("sprBg");
        sprBg = background ? background->GetComponent<toolkit::Widget>() : nullptr;
        if (toolkit::Label* msg = label ? label->GetComponent<toolkit::Label>() : nullptr) {
            msg->SetText(text);
            const int width = static_cast<int>(std::ceil(msg->CalculatePrintedSize().x));
            // With the defaults, a text 300 wide gives 384 and is raised to 466; one 500 wide
            // gives 584.
            if (sprBg) sprBg->SetWidth(std::max(width + labelWidthAdd, minWidth));
        }
        SceneObject* iconObject = style->Child("texIcon");
        auto* iconWidget = iconObject ? iconObject->GetComponent<toolkit::TextureWidget>() : nullptr;
        if (icon && iconWidget) {
            iconWidget->SetMainTexture(icon);
            iconWidget->Owner().SetActive(true);
        }
    }
    if (alphaTween) {
        alphaTween->onFinished = WhileAlive(this, [this] { OnDisappeared(); });
        alphaTween->ResetToBeginning();
        alphaTween->PlayForward();
    }
    MoveUp({});
}

void MsgTip::MoveUp(Callback finished) {
    moveFinished = std::move(finished);
    ++moveTimes;
    if (!posTween) {
        OnMoveFinished();
        return;
    }
    const Vector3 from = GetTransform().LocalPosition();
    const float height = sprBg ? static_cast<float>(sprBg->Height()) : 0;
    posTween->from = from;
    // The start is wherever the tip is now, but the target is counted from 0: at height 40 and
    // interval 1, the third move ends at 120 even if the second was cut short.
    posTween->to = Vector3(from.x, height * interval * static_cast<float>(moveTimes), from.z);
    posTween->onFinished = WhileAlive(this, [this] { OnMoveFinished(); });
    posTween->ResetToBeginning();
    posTween->PlayForward();
}

void MsgTip::OnMoveFinished() {
    // Emptied before the call, so a callback that starts another move keeps its new receiver.
    if (const Callback pending = std::exchange(moveFinished, {})) pending();
}

void MsgTip::OnDisappeared() {
    OnMoveFinished();
    Owner().SetActive(false);
    if (const Callback gone = std::exchange(disappeared, {})) gone();
}

} // namespace tarsk
