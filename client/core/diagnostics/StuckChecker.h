#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// A watchdog on an input-blocking panel: when the player keeps tapping while the panel has been shown for a while,
/// it warns and lets the player go by hiding the panel, destroying it or ending the scripts' tutorial guide. It counts
/// from each enabling, which showing its panel again is.
class StuckChecker final : public Component {
public:
    enum class StuckHandle { Disable = 0, Destroy = 1, EndGuide = 2 };

    /// Seconds of real time since the enabling.
    float limitTime = 5;
    int limitTaps = 5;
    StuckHandle stuckHandle = StuckHandle::Disable;
    /// Real time of the last enabling; taps counted since.
    float startTime = -1;
    int tapTimes = 0;

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Utils.StuckChecker", Extends<Component>);
        type.Field("limitTime", &StuckChecker::limitTime);
        type.Field("limitTaps", &StuckChecker::limitTaps);
        type.Field("stuckHandle", &StuckChecker::stuckHandle);
    }
    friend EnumType DescribeEnum(StuckHandle) {
        using enum StuckHandle;
        return {"Com.Orvel.Framework.Utils.StuckChecker.StuckHandle",
                {{"Disable", Disable}, {"Destroy", Destroy}, {"EndGuide", EndGuide}}};
    }

private:
    void OnEnable() override;
    void Update() override;
};

} // namespace tarsk
