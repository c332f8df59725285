/*
 * Creates a toast and moves it by unscaled time, so it still slides and expires while game time is
 * paused.
 */
#include "client/account/screens/MessageTip.h"

#include "client/account/screens/SDK.h"
#include "engine/scene/Clock.h"

namespace tarsk {

MessageTip* MessageTip::CreateTips(const std::string& text, Transform* parent) {
    // A game without the account screens has no toast to show.
    SDK* screens = SDK::Instance();
    MessageTip* tip = screens ? screens->CreateTips() : nullptr;
    if (!tip) return nullptr;
    screens->Adopt(tip->Owner(), parent);
    if (tip->msg) tip->msg->SetText(text);
    return tip;
}

void MessageTip::Awake() {
    wokeAt_ = engine::Clock::Current().UnscaledTime();
    GetTransform().SetLocalPosition(startPosistion);
}

void MessageTip::LateUpdate() {
    // The position follows from the age alone. With the defaults, 0.25 s gives y = -120 + 120 *
    // 0.5 = -60, from 0.5 to 2 s it rests at 0, and later it is destroyed. A moveDuration of 0
    // never reaches the division.
    const auto t = static_cast<float>(engine::Clock::Current().UnscaledTime() - wokeAt_);
    if (t < moveDuration) {
        GetTransform().SetLocalPosition(startPosistion + (endPosition - startPosistion) * (t / moveDuration));
    } else if (t > constantDuration) {
        Owner().Destroy();
    } else {
        GetTransform().SetLocalPosition(endPosition);
    }
}

} // namespace tarsk
