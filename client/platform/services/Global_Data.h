#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// The numbers of the two push switches.
struct PushStoreState {
    static constexpr int DayPushStateKey = 1;
    static constexpr int NightPushStateKey = 2;
};

/// The player's two push-notification switches, for daytime and for the night, kept in the preference store under
/// "DayPushState" and "NightPushState": 1 on, 0 off, -1 never set. The store writes them out on its own schedule.
class Global_Data {
public:
    static constexpr std::string_view DayPushState = "DayPushState";
    static constexpr std::string_view NightPushState = "NightPushState";

    /// Type 1 is the day switch, 2 the night one; any other changes nothing.
    static void setPushState(int pType, bool pOpenState);
    /// -1 for a switch never set; 0 for a type that is neither.
    static int getPushState(int pType);

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.Global_Data");
        type.Constructor(Taking<>);
        type.StaticMethod("setPushState", &setPushState);
        type.StaticMethod("getPushState", &getPushState);
    }
};

} // namespace tarsk
