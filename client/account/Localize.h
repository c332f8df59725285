/*
 * Gives the text of a key in the language that holds at the moment of the call, and offers the
 * same texts as named static properties. Text does the lookup; Describe registers the culture with
 * a getter and a setter, then DescribeKeys turns the key list into one property for each key,
 * whose getter calls Text. The class has no data members that change: the chosen culture is kept
 * in one shared place behind the static methods, so SetCulture affects the next lookup of every
 * caller. No call has to come first, since without a culture the device's language is asked for.
 */
#pragma once

#include "client/core/Engine.h"

#include <array>
#include <map>
#include <optional>
#include <utility>

namespace tarsk {

/// The text table of the account screens and of a few neighbours: 120 fixed keys, each a text in the player's
/// language. The texts are not the program's: they come in the built-in resource "Localize", a JSON object of one
/// table of key and text for each language and one, "default", for a key that a language lacks. Main thread only.
class Localize {
public:
    // Each entry is both the name of a property and the key looked up in the tables, so its
    // spelling must match the resource letter for letter, case included; a change here changes
    // both at once. The length is part of the type: a key too many does not compile, while one too
    // few leaves an empty name at the end that would be registered as well, so the number must
    // change with the list. Text does not check its argument against this list, so a key that only
    // the resource has can still be looked up, but gets no property.
    static constexpr std::array<std::string_view, 120> kKeys = {"protocal_agree_agree",
                                                                "protocal_agree_agreeall",
                                                                "protocal_agree_content1",
                                                                "protocal_agree_content2",
                                                                "protocal_agree_content3",
                                                                "protocal_agree_content4",
                                                                "protocal_agree_hint1",
                                                                "protocal_agree_hint2",
                                                                "protocal_agree_hint3",
                                                                "protocal_agree_hint4",
                                                                "protocal_agree_title",
                                                                "ui_account_login",
                                                                "ui_account_register",
                                                                "ui_agreement_read",
                                                                "ui_email_desc",
                                                                "ui_email_placeholder",
                                                                "ui_facebook_login",
                                                                "ui_forgetpass_by_email",
                                                                "ui_forgetpass_by_phone",
                                                                "ui_forgetpass_select",
                                                                "ui_gamecenter_login",
                                                                "ui_google_login",
                                                                "ui_guest_login",
                                                                "ui_idcard_number_desc",
                                                                "ui_idcard_number_placeholder",
                                                                "ui_login_id",
                                                                "ui_login_password",
                                                                "ui_login_title",
                                                                "ui_need_realname",
                                                                "ui_password_confirm_desc",
                                                                "ui_password_confirm_placeholder",
                                                                "ui_password_desc",
                                                                "ui_password_placeholder",
                                                                "ui_phonenumber_desc",
                                                                "ui_phonenumber_placeholder",
                                                                "ui_realname_authorization",
                                                                "ui_realname_desc",
                                                                "ui_realname_placeholder",
                                                                "ui_register_by_email",
                                                                "ui_register_by_phone",
                                                                "ui_register_select_title",
                                                                "ui_register_title",
                                                                "ui_submit_register",
                                                                "ui_verify_code_desc",
                                                                "ui_verify_code_placeholder",
                                                                "confirm_bind",
                                                                "confirm_cancel_bind",
                                                                "confirm_goto_register",
                                                                "confirm_guest_login",
                                                                "correct_id_format",
                                                                "guest_bind_confirm",
                                                                "guest_login_confirm",
                                                                "guestBind_GuestAccountNotFound",
                                                                "guestBindEmail_Login_Failed",
                                                                "login_facebook_Init_failed",
                                                                "login_find_psw",
                                                                "login_gamecanter_error",
                                                                "login_gamecanter_success",
                                                                "login_google_failed",
                                                                "login_google_success",
                                                                "login_tourist_title",
                                                                "register_success",
                                                                "share_facebook_get_img_uri_failed",
                                                                "share_facebook_upload_img",
                                                                "share_facebook_upload_img_failed",
                                                                "share_facebook_uri",
                                                                "share_twitter_info",
                                                                "default_confirm",
                                                                "default_cancel",
                                                                "login_tourist_content",
                                                                "guest_account_not_valid",
                                                                "username_cannot_be_empty",
                                                                "password_cannot_be_empty",
                                                                "need_read_agreement",
                                                                "service_policy_url",
                                                                "correct_email",
                                                                "correct_password_format",
                                                                "password_not_equal",
                                                                "need_realname",
                                                                "need_idcard",
                                                                "phonenumber_is_empty",
                                                                "phonenumber_is_wrong",
                                                                "verify_code_is_wrong",
                                                                "send_verify_code",
                                                                "verify_code_sended",
                                                                "net_exception",
                                                                "web_exception",
                                                                "network_not_reachable",
                                                                "can_not_get_uuid",
                                                                "login_tourists",
                                                                "guestBindEmail_EmailNotEqual",
                                                                "guestBindEmail_InforNoComplete",
                                                                "guestBindEmail_PwdNotEqual",
                                                                "login_facebook_failed_change_password",
                                                                "login_facebook_get_userinfo_failed",
                                                                "login_facebook_login_cancelled",
                                                                "login_facebook_login_empty_response",
                                                                "login_facebook_login_failed",
                                                                "login_facebook_login_success",
                                                                "login_gamecanter_cancelled",
                                                                "login_gamecanter_setting",
                                                                "login_google_cancelled",
                                                                "login_google_error",
                                                                "login_google_games_failed",
                                                                "logout_google_games_failed",
                                                                "share_facebook_cancelled",
                                                                "share_facebook_failed",
                                                                "share_facebook_success",
                                                                "share_no_photo",
                                                                "share_twitter_cancelled",
                                                                "share_twitter_failed",
                                                                "share_twitter_success",
                                                                "check_game_exception",
                                                                "not_get_remote_ip",
                                                                "update_downloadzip_tips",
                                                                "update_unzip_tips",
                                                                "update_unzip_finish_tips",
                                                                "update_unzip_fail",
                                                                "update_unzip_network_fail",
                                                                "update_unzip_memory_out"};

    /// The language of every lookup, such as "ko" or "zh-CN"; none for the device's interface language. Where neither
    /// has texts of its own, the default ones, in English, serve.
    static const std::optional<std::string>& Culture();
    // Takes effect at the next lookup, as no result is kept; texts handed out before are copies
    // and stay in the old language. None goes back to the device's language, while an empty string
    // picks the default table. The name is not checked against the tables: "fr-CA" without a table
    // of its own tries "fr" and then the default. Names are compared exactly, so "zh-cn" misses a
    // table called "zh-CN" and falls back to "zh".
    static void SetCulture(std::optional<std::string> culture);

    /// The key's text in `Culture` (or the device's language), else in its plain language ("zh" for "zh-CN"), else
    /// the default; none when no table has the key.
    static std::optional<std::string> Text(std::string_view key);

    // A template through its auto parameter: any object with Library and StaticProperty will do,
    // and this header need not know its type. Culture is registered with a getter and a setter, so
    // it can be written through the property, while the texts get a getter alone. The index
    // sequence is made from the size of kKeys, so a key added to the list gets its property
    // without a change here.
    static void Describe(auto& type) {
        type.Library("Orvel.TesselSDK.Localize");
        type.StaticProperty("Culture", &Localize::Culture, &Localize::SetCulture);
        DescribeKeys(type, std::make_index_sequence<kKeys.size()>());
    }

private:
    // The fold calls StaticProperty once for each index, in the order of the list. The index is a
    // template argument and not a loop variable, so each lambda has its own key built in and
    // captures nothing: for I = 11 the property "ui_account_login" gets a getter that calls
    // Text("ui_account_login"). The getter looks the text up when it is called and stores nothing,
    // so the property follows a later SetCulture, and it gives none when no table has the key.
    template <std::size_t... I>
    static void DescribeKeys(auto& type, std::index_sequence<I...>) {
        (type.StaticProperty(kKeys[I], [] { return Text(kKeys[I]); }), ...);
    }
};

} // namespace tarsk
