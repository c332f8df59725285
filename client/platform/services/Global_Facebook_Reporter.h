#pragma once

#include "client/core/Engine.h"
#include "engine/device/FacebookClient.h"

#include <map>

namespace tarsk {

/// The event names of the game's own Facebook app events.
struct Report_Facebook_EventName {
    static constexpr std::string_view Achievement = "Achievement";
    static constexpr std::string_view Chapter = "Chapter";
    static constexpr std::string_view Purchased_First = "Purchased_First";
    static constexpr std::string_view Purchased_Click = "Purchased_Click";
    static constexpr std::string_view Recharge_Exp_Ios = "Recharge_Exp_Ios";
    static constexpr std::string_view Recharge_Exp_Android = "Recharge_Exp_Android";
};

/// The parameter names of those events.
struct Report_Facebook_ParmentsName {
    static constexpr std::string_view Num_Chapter = "Num_Chapter";
    static constexpr std::string_view Recharge_Exp_Level = "Recharge_Exp_Level";
    static constexpr std::string_view Recharge_Exp = "Recharge_Exp";
};

/// What the scripts pass as a registration method and as a tutorial's outcome.
struct Report_Facebook_ParmentsValue {
    static constexpr std::string_view SuccessCode = "1";
    static constexpr std::string_view FailedCode = "0";
    static constexpr std::string_view Facebook = "Facebook";
    static constexpr std::string_view Google = "Google";
    static constexpr std::string_view Email = "Email";
    static constexpr std::string_view GameCenter = "GameCenter";
    static constexpr std::string_view PhoneNumber = "PhoneNumber";
    static constexpr std::string_view Tourists = "Tourists";

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.Report_Facebook_ParmentsValue");
        type.Constructor(Taking<>);
        type.Constant("SuccessCode", SuccessCode);
        type.Constant("FailedCode", FailedCode);
        type.Constant("Facebook", Facebook);
        type.Constant("Google", Google);
        type.Constant("Email", Email);
        type.Constant("GameCenter", GameCenter);
        type.Constant("PhoneNumber", PhoneNumber);
        type.Constant("Tourists", Tourists);
    }
};

/// Reports the game's progress and purchases to Facebook's app-event analytics, one operation per event, with fixed
/// names and value types. Each report is dropped while the Facebook client is not started; nothing is kept or sent
/// again. Main thread only.
class Global_Facebook_Reporter {
public:
    using Parameters = std::map<std::string, std::string, std::less<>>;

    /// The event as the scripts name it, with their parameters; a missing value to sum is left out.
    static void reportFacebookEvent(const std::string& logEvent, std::optional<float> valueToSum,
                                    const Parameters& parameters);
    static void reportAchievedLevel(const std::string& pLevel);
    static void reportCompleteRegister(const std::string& pRegisterMethod);
    static void reportCompleteTutorial(const std::string& pSuccessCode);
    static void reportAchievement(int pAchievement);
    static void reportChapter(int pChapter);
    static void reportPurchasedFirst(float pNumItems, const std::string& pCurrency, const std::string& pContentID);
    static void reportPurchasedClick(float pNumItems, const std::string& pCurrency, const std::string& pContentID);
    /// A purchase rather than an event; the content type is not sent.
    static void reportPurchased(float pNumItems, const std::string& ContentType, const std::string& pCurrency,
                                const std::string& pContentID);
    /// "android" or "ios" exactly; any other platform sends nothing.
    static void reportRechargeExp(const std::string& pPlatform, const std::string& pLevel, const std::string& pExp);

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.Global_Facebook_Reporter");
        type.Constructor(Taking<>);
        type.StaticMethod("reportFacebookEvent", &reportFacebookEvent);
        type.StaticMethod("reportAchievedLevel", &reportAchievedLevel);
        type.StaticMethod("reportCompleteRegister", &reportCompleteRegister);
        type.StaticMethod("reportCompleteTutorial", &reportCompleteTutorial);
        type.StaticMethod("reportAchievement", &reportAchievement);
        type.StaticMethod("reportChapter", &reportChapter);
        type.StaticMethod("reportPurchasedFirst", &reportPurchasedFirst);
        type.StaticMethod("reportPurchasedClick", &reportPurchasedClick);
        type.StaticMethod("reportPurchased", &reportPurchased);
        type.StaticMethod("reportRechargeExp", &reportRechargeExp);
    }
};

} // namespace tarsk
