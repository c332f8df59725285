/*
 * Maps a push switch number to its preference key and stores the switch as 1 or 0; for example,
 * type 2 switched on writes 1 under "NightPushState", and reading type 2 then gives 1.
 */
#include "client/platform/services/Global_Data.h"

#include "engine/base/Preferences.h"

namespace tarsk {

void Global_Data::setPushState(int pType, bool pOpenState) {
    std::string_view key;
    switch (pType) {
    case PushStoreState::DayPushStateKey: key = DayPushState; break;
    case PushStoreState::NightPushStateKey: key = NightPushState; break;
    // Leaves before the write, so an unknown type never stores a value under an empty key.
    default: return;
    }
    engine::Preferences::Current().SetInt(std::string(key), pOpenState ? 1 : 0);
}

int Global_Data::getPushState(int pType) {
    const engine::Preferences& preferences = engine::Preferences::Current();
    // The default of -1 keeps a switch never set apart from one the player turned off, which reads
    // 0.
    const int day = preferences.GetInt(std::string(DayPushState), -1);
    const int night = preferences.GetInt(std::string(NightPushState), -1);
    switch (pType) {
    case PushStoreState::DayPushStateKey: return day;
    case PushStoreState::NightPushStateKey: return night;
    default: return 0;
    }
}

} // namespace tarsk
