#pragma once

#include "client/core/Engine.h"
#include "engine/canvas/Text.h"

namespace tarsk {

/// A toast of the account screens: it slides from `startPosistion` to `endPosition` in `moveDuration` seconds of
/// real time, stays, and is gone `constantDuration` seconds after it woke.
class MessageTip final : public Component {
public:
    /// A toast from the screens' template under `parent`, or under the screens' canvas when none, keeping its place
    /// on screen, showing `msg`.
    static MessageTip* CreateTips(const std::string& msg, Transform* parent);

    Handle<canvas::Text> msg;
    Vector3 startPosistion{0, -120, 0};
    Vector3 endPosition{0, 0, 0};
    float moveDuration = 0.5f;
    float constantDuration = 2;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.MessageTip", Extends<Component>);
        type.Field("msg", &MessageTip::msg);
        type.Field("startPosistion", &MessageTip::startPosistion);
        type.Field("endPosition", &MessageTip::endPosition);
        type.Field("moveDuration", &MessageTip::moveDuration);
        type.Field("constantDuration", &MessageTip::constantDuration);
        type.StaticMethod("CreateTips", &MessageTip::CreateTips);
    }

private:
    void Awake() override;
    void LateUpdate() override;

    double wokeAt_ = 0;
};

} // namespace tarsk
