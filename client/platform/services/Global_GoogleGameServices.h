#pragma once

#include "client/core/Engine.h"

#include <cstdint>
#include <optional>

namespace tarsk {

/// The phases and statuses of the Play games answers.
struct Global_GoogleGameServices_Config {
    static constexpr int SignIn = 1;
    static constexpr int SignInSilently = 2;
    static constexpr int SignOut = 3;
    static constexpr int SignInStatus = 11;
    static constexpr int ShowAchievementPanel = 1001;
    static constexpr int UnlockAchievement = 1002;
    static constexpr int IncrementAchievement = 1003;
    static constexpr int Success = 0;
    static constexpr int Error = 1;
    static constexpr int MaxReportCount = 3;
};

/// Google Play games for the scripts: sign-in, silent or not, sign-out, the achievements panel and achievement steps.
/// The phone's activity does the work and answers "OnGoogleGameServicesCallback"; the scripts name the functions
/// that hear the outcome, (success, failure text or nil). The last sign-in's outcome is kept in the account store
/// and makes the next sign-in silent. Main thread only.
class Global_GoogleGameServices {
public:
    static void loginGameServices(const std::string& pLuaCallbackName);
    static void loginGameServicesSilently(const std::string& pLuaCallbackName);
    static void loginOut(const std::string& pLualogoutCallback);
    /// Signs in first when needed, without opening the panel; the scripts call again once signed in.
    static void showGameServicesAchievement(const std::string& pLuaCallbackName);
    static void showAchievements();
    static void incrementAchievement(const std::string& achievementID, int steps);
    static bool IsServicesAuthenticated();
    /// The activity's answer: {"phase", "status", "msg"}.
    static void OnGoogleGameServicesCallback(const std::string& ret);
    static void loginCallback(bool pSuccess);
    static void logoutCallback(bool pSuccess);
    /// While signed in, asks the activity to unlock the achievement; otherwise nothing.
    static void unlockAchievement(const std::string& achievementID);
    // The activity offers no leaderboards and scores are not re-reported: these two do nothing.
    static void reportScore(std::int64_t /*score*/, const std::string& /*scoreKey*/) {}
    static void showLeaderboard() {}

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.Global_GoogleGameServices");
        type.Constructor(Taking<>);
        type.StaticProperty("IsGoogleGameServicesAuthenticated", &IsServicesAuthenticated);
        type.StaticMethod("loginGameServices", &loginGameServices);
        type.StaticMethod("loginGameServicesSilently", &loginGameServicesSilently);
        type.StaticMethod("loginOut", &loginOut);
        type.StaticMethod("showGameServicesAchievement", &showGameServicesAchievement);
        type.StaticMethod("showAchievements", &showAchievements);
        type.StaticMethod("incrementAchievement", &incrementAchievement);
        type.StaticMethod("IsServicesAuthenticated", &IsServicesAuthenticated);
        type.StaticMethod("OnGoogleGameServicesCallback", &OnGoogleGameServicesCallback);
        type.StaticMethod("loginCallback", &loginCallback);
        type.StaticMethod("logoutCallback", &logoutCallback);
        type.StaticMethod("unlockAchievement", &unlockAchievement);
        type.StaticMethod("reportScore", &reportScore);
        type.StaticMethod("showLeaderboard", &showLeaderboard);
    }
};

} // namespace tarsk
