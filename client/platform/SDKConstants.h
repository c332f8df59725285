#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// The login types.
struct LoginPlatformType {
    static constexpr int Nothing = 0;
    /// A guest account of the account service.
    static constexpr int OrvelTourist = 1;
    /// An own account of the account service.
    static constexpr int Orvel = 2;
    static constexpr int Facebook = 51;
    static constexpr int Google = 52;
    static constexpr int GameCenter = 53;
    /// The Play games entry of the account store.
    static constexpr int GoogleGameServices = 200001;

    static void Describe(auto& type) {
        type.Class("LoginPlatformType");
        type.Constructor(Taking<>);
        type.Constant("Nothing", Nothing);
        type.Constant("OrvelTourist", OrvelTourist);
        type.Constant("Orvel", Orvel);
        type.Constant("Facebook", Facebook);
        type.Constant("Google", Google);
        type.Constant("GameCenter", GameCenter);
        type.Constant("GoogleGameServices", GoogleGameServices);
    }
};

/// The account types that the account service is sent as "accounttype".
struct ThirdLoginAccountType {
    static constexpr int Orvel = 2;
    static constexpr int Guest = 3;
    static constexpr int Facebook = 5;
    static constexpr int Google = 6;
    static constexpr int GameCenter = 10;
};

/// The store types of a purchase.
struct RechargePlatformType {
    static constexpr int Nothing = 0;
    static constexpr int IOS_Sandbox = 1;
    static constexpr int IOS = 2;
    static constexpr int Google_Sandbox = 3;
    static constexpr int Google = 4;

    static void Describe(auto& type) {
        type.Class("RechargePlatformType");
        type.Constructor(Taking<>);
        type.Constant("Nothing", Nothing);
        type.Constant("IOS_Sandbox", IOS_Sandbox);
        type.Constant("IOS", IOS);
        type.Constant("Google_Sandbox", Google_Sandbox);
        type.Constant("Google", Google);
    }
};

/// Where a guest-bind request came from.
struct GlobalGuestBindEntrance {
    static constexpr int Nothing = -1;
    static constexpr int GuestBindEmail = 2;
    static constexpr int GuestBindGuest = 3;
    static constexpr int GuestBindFacebook = 5;
    static constexpr int GuestBindGoogle = 6;
    static constexpr int GuestBindGameCenter = 10;
};

} // namespace tarsk
