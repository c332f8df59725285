/*
 * Turns game milestones and purchases into Facebook app events with fixed names and parameters.
 * Nearly all reports go through one helper that looks the client up anew and drops the event while
 * it isn't initialized; nothing is queued for later. Purchases take the client's own purchase call
 * and make the same check themselves.
 */
#include "client/platform/services/Global_Facebook_Reporter.h"

namespace tarsk {
namespace {

using engine::FacebookClient;

/// None while the client has not started: reports are dropped then.
FacebookClient* Ready() {
    // Both tests are needed: the client may not exist yet, or may exist before its initialization
    // has finished.
    FacebookClient* client = FacebookClient::TryCurrent();
    return client && client->IsInitialized() ? client : nullptr;
}

void Event(std::string_view name, std::optional<float> valueToSum, const FacebookClient::Parameters& parameters) {
    if (FacebookClient* client = Ready()) client->LogAppEvent(std::string(name), valueToSum, parameters);
}

FacebookClient::Parameters PurchaseParameters(float items, const std::string& currency, const std::string& contentId) {
    // The count is widened to double for the parameter value; the purchase reports share this set,
    // so a change here alters all of them.
    return {{"fb_num_items", static_cast<double>(items)}, {"fb_content_id", contentId}, {"fb_currency", currency}};
}

} // namespace

void Global_Facebook_Reporter::reportFacebookEvent(const std::string& logEvent, std::optional<float> valueToSum,
                                                   const Parameters& parameters) {
    // The caller's parameters are copied one by one because the client takes its own parameter
    // list type.
    FacebookClient::Parameters values;
    for (const auto& [name, value] : parameters) values.emplace_back(name, value);
    Event(logEvent, valueToSum, values);
}

void Global_Facebook_Reporter::reportAchievedLevel(const std::string& pLevel) {
    // A value of 1 for each report makes the event's sum equal to the number of times it was
    // reported.
    Event("fb_mobile_level_achieved", 1.0f, {{"fb_level", pLevel}});
}

void Global_Facebook_Reporter::reportCompleteRegister(const std::string& pRegisterMethod) {
    Event("fb_mobile_complete_registration", 1.0f, {{"fb_registration_method", pRegisterMethod}});
}

void Global_Facebook_Reporter::reportCompleteTutorial(const std::string& pSuccessCode) {
    Event("fb_mobile_tutorial_completion", 1.0f, {{"fb_success", pSuccessCode}});
}

void Global_Facebook_Reporter::reportAchievement(int pAchievement) {
    // Here fb_level is sent as a 64-bit integer, whereas the level report above sends it as text.
    Event(Report_Facebook_EventName::Achievement, 1.0f, {{"fb_level", std::int64_t{pAchievement}}});
}

void Global_Facebook_Reporter::reportChapter(int pChapter) {
    Event(Report_Facebook_EventName::Chapter, 1.0f,
          {{std::string(Report_Facebook_ParmentsName::Num_Chapter), std::int64_t{pChapter}}});
}

void Global_Facebook_Reporter::reportPurchasedFirst(float pNumItems, const std::string& pCurrency,
                                                    const std::string& pContentID) {
    // The item count goes out twice, as the event's value to sum and as fb_num_items: 3 items add
    // 3 to the sum.
    Event(Report_Facebook_EventName::Purchased_First, pNumItems, PurchaseParameters(pNumItems, pCurrency, pContentID));
}

void Global_Facebook_Reporter::reportPurchasedClick(float pNumItems, const std::string& pCurrency,
                                                    const std::string& pContentID) {
    Event(Report_Facebook_EventName::Purchased_Click, pNumItems, PurchaseParameters(pNumItems, pCurrency, pContentID));
}

void Global_Facebook_Reporter::reportPurchased(float pNumItems, const std::string& /*ContentType*/,
                                               const std::string& pCurrency, const std::string& pContentID) {
    // This does not pass through the event helper, so it must test the client itself before the
    // call.
    if (FacebookClient* client = Ready()) {
        client->LogPurchase(pNumItems, pCurrency, PurchaseParameters(pNumItems, pCurrency, pContentID));
    }
}

void Global_Facebook_Reporter::reportRechargeExp(const std::string& pPlatform, const std::string& pLevel,
                                                 const std::string& pExp) {
    // Leaves early so that no parameters or names are built for a report that would be dropped.
    if (!Ready()) return;
    const FacebookClient::Parameters parameters = {
        {std::string(Report_Facebook_ParmentsName::Recharge_Exp), pExp},
        {std::string(Report_Facebook_ParmentsName::Recharge_Exp_Level), pLevel}};
    std::string_view base;
    // The match is exact and case-sensitive: "android" and "ios" each have a base name, and any
    // other text, such as "Android", reports nothing.
    if (pPlatform == "android") {
        base = Report_Facebook_EventName::Recharge_Exp_Android;
    } else if (pPlatform == "ios") {
        base = Report_Facebook_EventName::Recharge_Exp_Ios;
    } else {
        return;
    }
    // The level becomes part of the event name, so each level counts as an event of its own: level
    // "12" ends the name with "_12". It is also sent as a parameter beside the experience.
    Event(std::string(base) + "_" + pLevel, 1.0f, parameters);
}

} // namespace tarsk
