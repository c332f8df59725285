#pragma once

#include "client/core/Engine.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarsk {

/// The account service's result codes, and the client's own code 1 for every transport or reading failure. Any
/// integer that the service sends travels in it unchanged, named or not.
enum class ErrorCode : std::int32_t {
    RetErrNetException = 1,
    RetErrCommon = 1000,
    RetErrChar = 1001,
    RetErrArgs = 1002,
    RetErrThirdPart = 1003,
    RetErrSession = 1004,
    RetErrPhoneVerify = 1005,
    RetErrCode = 1006,
    RetErrAccountExist = 1007,
    RetErrPhoneExist = 1008,
    RetErrPassword = 1009,
    RetErrPhoneVerifying = 1010,
    RetErrCodeSaveFailed = 1011,
    RetErrTokenVerifyFailed = 1012,
    RetErrTokenExpired = 1013,
    RetErrResetPassFailed = 1014,
    RetErrModifyPassFailed = 1015,
    RetErrBindPhoneFailed = 1016,
    RetErrGenGuestBusy = 1017,
    RetErrGenGuestFailed = 1018,
    RetErrServerBusy = 1019,
    RetErrAccountNotExist = 1020,
};

/// Looks up what a code means. The descriptions are fixed texts of the program, not of the text table.
class EnumUtility {
public:
    /// The description of a named code; the decimal number of any other ("4242", "-5").
    static std::string ToLocalizeString(ErrorCode value);
    /// The member's name, such as "RetErrPassword"; the decimal number of a value that is no member.
    static std::string Name(ErrorCode value);

    static void Describe(auto& type) {
        type.Library("Orvel.TesselSDK.Core.EnumUtility");
        type.StaticMethod("ToLocalizeString", [](int value) { return ToLocalizeString(ErrorCode(value)); });
    }
};

} // namespace tarsk
