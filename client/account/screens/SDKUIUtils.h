#pragma once

#include "client/core/Callbacks.h"
#include "client/core/Engine.h"

#include <array>
#include <cstdint>

namespace tarsk {

/// Small helpers of the account screens.
class SDKUIUtils {
public:
    /// The check value for each weighted sum modulo 11 of a national ID number; 10 is written "X".
    static constexpr std::array<int, 11> IDChecksumMap = {1, 0, 10, 9, 8, 7, 6, 5, 4, 3, 2};

    /// Whether the text is a valid national ID number: 17 digits and a check digit or "X" (ISO 7064 MOD 11-2).
    static bool IsIDNumberValidate(std::string_view idnumber);
    /// Seconds since 1970 of a time in ticks of 100 ns since 0001-01-01, truncated, with no time-zone conversion.
    static std::int64_t ToUnixTimestamp(std::int64_t ticks);
    /// Whether the whole pattern matches somewhere in the text, with \d and \w for the digits and letters of every
    /// script. Throws `Error` for an invalid pattern.
    static bool Matches(std::string_view pattern, std::string_view text);
    /// The length in 16-bit text units, as the service counts a password.
    static std::size_t TextUnits(std::string_view text);
    /// Waits once on `root`, then calls `callback`.
    static engine::RoutineId WaitFor(Component& root, Wait condition, Callback callback);

    static void Describe(auto& type) {
        type.Library("Orvel.TesselSDK.SDKUIUtils");
        type.StaticMethod("IsIDNumberValidate", &SDKUIUtils::IsIDNumberValidate);
        type.StaticMethod("ToUnixTimestamp", &SDKUIUtils::ToUnixTimestamp);
    }
};

} // namespace tarsk
