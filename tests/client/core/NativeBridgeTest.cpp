/*
 * Tests the traffic between the client and the native layer, run against the desktop activity.
 * Outgoing calls pass through the platform facade and are compared with the requests that the
 * activity recorded. Answers return as messages to a named object, so tests that need them make
 * the adapter object first; it splits the text, routes it, and starts the boot chain once the
 * configuration arrives or two seconds have passed. Tests that need special settings restart the
 * client on a changed copy of a package packed once for the suite. The last suite checks
 * attribution events in the same way.
 */
#include "apps/tarsk-pack/Packer.h"
#include "client/core/GameConfig.h"
#include "client/core/ioo.h"
#include "client/core/native/Platform.h"
#include "client/core/native/PlatformAdapter.h"
#include "client/core/native/PlatformPlugin.h"
#include "client/net/NetworkEvents.h"
#include "engine/base/Preferences.h"
#include "engine/device/desktop/DesktopActivity.h"
#include "engine/device/desktop/DesktopAttribution.h"
#include "engine/scene/Scene.h"
#include "tests/client/core/CoreTest.h"
#include "tests/support/engine/HttpServer.h"

#include <nlohmann/json.hpp>

namespace tarsk::test {
namespace {

using engine::DesktopActivity;

class NativeBridge : public CoreTest {
protected:
    // The packed game is shared by the suite, so StartWith changes a copy of it and leaves this
    // one as it was.
    static void SetUpTestSuite() {
        packed_ = new TempFolder;
        pack::Packer({.games = {SourceFolder() / "games/base"}, .out = *packed_ / "out"}).Pack();
    }
    static void TearDownTestSuite() { delete std::exchange(packed_, nullptr); }

    /// The base game's package, its settings overlaid by these and, unless it is none, with this "config.cfg", so that
    /// the boot chain that the bridge starts finds what it reads.
    void StartWith(std::string_view settings, std::optional<std::string_view> config = std::nullopt) {
        Quit();
        const engine::Path package = folder / "package";
        // Removed first, so that nothing a previous start of the same test left in the folder
        // survives the copy.
        std::filesystem::remove_all(package);
        std::filesystem::copy(*packed_ / "out/package", package, std::filesystem::copy_options::recursive);
        nlohmann::json merged = nlohmann::json::parse(engine::ReadTextFile(package / "settings.json"));
        // A merge patch goes into nested objects: {"keys": {"derivation": "text"}} replaces that
        // one entry and keeps the other keys of the packed game. A null in `settings` would remove
        // its entry.
        merged.merge_patch(nlohmann::json::parse(settings));
        folder.Write("package/settings.json", merged.dump());
        // The file is removed even when none is to be written, so that leaving out `config` really
        // means a read that finds nothing.
        std::filesystem::remove(package / "config.cfg");
        if (config) folder.Write("package/config.cfg", *config);
        Start();
    }

    /// The first scene's two objects: the boot object, then the receiver of native answers.
    PlatformAdapter& MakeAdapter() {
        Make(R"({"name": "PlatformAdapter", "components": [{"type": "PlatformAdapter"}]})");
        return *ioo::platformAdapter();
    }

    // Plays the native side by sending the message that an answer would be. The adapter object
    // must exist, since it is addressed by its name, and `operation` must be the exact name of one
    // of its methods.
    void Answer(std::string_view operation, std::string_view text) {
        engine::Scene::Current().SendMessage("PlatformAdapter", operation, std::string(text));
    }

    std::size_t Count(std::string_view line) const {
        const std::vector<std::string> lines = Lines();
        return static_cast<std::size_t>(std::ranges::count(lines, line));
    }
    /// Where `line` stands among the client's lines; past the end when it is not there.
    std::ptrdiff_t Place(std::string_view line) const {
        // Both iterators must come from one vector, so the lines are held in a local. A missing
        // line gives the number of lines, which is larger than any real place; a comparison such
        // as Place(a) < Place(b) thus also holds when b is absent, and the tests count b as well.
        const std::vector<std::string> lines = Lines();
        return std::ranges::find(lines, line) - lines.begin();
    }

private:
    static inline TempFolder* packed_ = nullptr;
};

TEST_F(NativeBridge, AConfigurationThatArrivesInTimeIsAppliedBeforeTheBoot) {
    StartWith("{}", R"({"GameName": "Sample", "ChannelID": 7, "Master": "a|b"})");
    MakeBootObject();
    MakeAdapter();
    // The file is there, so a single step is enough to read it, apply it and start the chain.
    Step();
    EXPECT_TRUE(GameConfig::Current().LoadFinished());
    EXPECT_EQ(GameConfig::Current().gameName, "Sample");
    EXPECT_EQ(GameConfig::Current().master, "a|b");
    EXPECT_EQ(GameConfig::Current().m_RechargeType, 4) << "the boot object's, where the configuration sets none";
    EXPECT_LT(Place("LoadCallback read config file!"), Place("GameManager.Init"));
    // The order check above would also pass if the chain had not started at all, so its start is
    // counted too.
    EXPECT_EQ(Count("GameManager.Init"), 1u);
    EXPECT_EQ(Count("OnReadFileBack: config.cfg"), 1u);
    // The log may name the file but must not repeat what it contains.
    for (const std::string& line : Logged()) EXPECT_THAT(line, Not(HasSubstr("Sample")));
}

TEST_F(NativeBridge, AnAnswerWithinTwoSecondsStartsTheBootAtTheNextStep) {
    StartWith("{}");
    MakeBootObject();
    MakeAdapter();
    // Half a second short of the limit, with no file to answer the read: the chain must still be
    // waiting.
    StepSeconds(1.5);
    EXPECT_EQ(Count("GameManager.Init"), 0u);
    // Given by hand in the form of a native answer, the file's name, a bar and its text. The chain
    // starts in the step that follows.
    Answer("OnReadFileBack", R"(config.cfg|{"ChannelID": 7})");
    Step();
    EXPECT_EQ(Count("GameManager.Init"), 1u);
    EXPECT_LT(Place("LoadCallback read config file!"), Place("GameManager.Init"));
    EXPECT_EQ(GameConfig::Current().channelID, 7);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(NativeBridge, WithoutAnAnswerTheBootGoesOnAfterTwoSecondsOnTheDefaultsAndALateAnswerStillCounts) {
    StartWith("{}");
    MakeBootObject();
    MakeAdapter();
    StepSeconds(1.9);
    EXPECT_EQ(Count("GameManager.Init"), 0u);
    EXPECT_THAT(TakeErrors(), IsEmpty());
    // 1.9 and 0.2 seconds add up to 2.1, just past the limit. Checking on both sides pins the wait
    // down to within 0.2 seconds.
    StepSeconds(0.2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("PlatformAdapter Load Config Timeout!")));
    EXPECT_EQ(Count("GameManager.Init"), 1u);
    EXPECT_EQ(Count("GameManager.InitLua finished!"), 1u) << "the chain runs to its end on the defaults";
    const GameConfig& config = GameConfig::Current();
    // Going on without an answer does not count as having loaded, which is how code can tell the
    // defaults from a configuration that was read.
    EXPECT_FALSE(config.LoadFinished());
    EXPECT_EQ(config.gameName, "TARSK_DROID_CHS");
    EXPECT_EQ(config.channelID, 98);
    EXPECT_EQ(config.locale, "ZH_CN");
    EXPECT_EQ(config.httpTimeout, 5);

    // The answer takes effect without a step, and `config` is a reference, so it shows the new
    // values at once.
    Answer("OnReadFileBack", R"(config.cfg|{"GameName": "Late"})");
    EXPECT_TRUE(config.LoadFinished());
    EXPECT_EQ(config.gameName, "Late");
    // More than the whole waiting time again, to show that the late answer does not start the
    // chain a second time.
    StepSeconds(3);
    EXPECT_EQ(Count("GameManager.Init"), 1u);
}

TEST_F(NativeBridge, AFileAnswerSplitsAtTheFirstBarAndGoesToTheCallbackRegisteredLast) {
    StartWith("{}", "{}");
    PlatformAdapter& adapter = MakeAdapter();
    std::vector<std::string> received;
    adapter.RegisterReadFileCallback("a.txt", [&](const std::string& text) { received.push_back("first " + text); });
    // A second registration under the same name replaces the first, so nothing starting with
    // "first" may turn up.
    adapter.RegisterReadFileCallback("a.txt", [&](const std::string& text) { received.push_back(text); });
    // The name ends at the first bar, which leaves "one|two|" as the text. In the next answer
    // nothing follows the bar, and the callback gets an empty string instead of being skipped.
    Answer("OnReadFileBack", "a.txt|one|two|");
    Answer("OnReadFileBack", "a.txt|");
    EXPECT_THAT(received, ElementsAre("one|two|", ""));

    Answer("OnReadFileBack", "no separator");
    Answer("OnReadFileBack", "b.txt|content");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("error! OnReadFileBack no spliter '|' !!!"),
                                          HasSubstr("OnReadFileBack not find:b.txt")));
    // The error for a file without a callback gives its name, never its text.
    for (const std::string& line : Logged()) EXPECT_THAT(line, Not(HasSubstr("content")));
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(NativeBridge, OnlyTheInitAndLoginErrorAnswersAreLoggedAndAllAreDroppedWithoutTheFacade) {
    StartWith("{}", "{}");
    // Platform::Init is deliberately not called, so the answers find no facade to pass them on and
    // must be dropped without an error.
    MakeAdapter();
    for (const char* answer : {"OnInitBack", "OnLoginBack", "OnLoginErrorBack", "OnGotUserInfoBack", "OnLogoutBack",
                               "OnSwitchAccountBack", "OnPayBack", "OnShareBack", "OnQuitBack", "OnMessageBoxBack"}) {
        Answer(answer, "{\"code\": 7}");
    }
    std::vector<std::string> answers;
    // All ten answers carry the same text, so the lines that contain it show which handlers log
    // what they are given. The other eight must keep it out of the log.
    for (const std::string& line : Lines()) {
        if (line.find("code\": 7") != std::string::npos) answers.push_back(line);
    }
    EXPECT_THAT(answers, ElementsAre("OnInitBack {\"code\": 7}", "PlatformAdapter.OnLoginErrorBack {\"code\": 7}"));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(NativeBridge, AnHttpAnswerSplitsAtTheFirstCodeAndDataMarkersAndTheLastExtraMarker) {
    using Answer = PlatformAdapter::HttpAnswer;
    // value() throws when the text cannot be split, so a refusal of a well-formed answer fails the
    // test here.
    const auto split = [](std::string_view text) { return PlatformAdapter::SplitHttpAnswer(text).value(); };
    const auto parts = [](const Answer& answer) {
        return std::tuple(answer.codeText, answer.code, answer.data, answer.extData);
    };
    // The code lies between its marker and the first data marker, the extra data follows the last
    // extra marker, and everything in between is the reply. Only the reply can hold foreign text,
    // which is why the search for the extra data runs from the end.
    EXPECT_EQ(parts(split("HttpRetCode:0HttpRetData:okHttpExtData:9001")),
              std::tuple("0", std::optional(0), "ok", "9001"));
    // Two markers side by side mean an empty reply, which is still a whole answer.
    EXPECT_EQ(parts(split("HttpRetCode:404HttpRetData:HttpExtData:9001")),
              std::tuple("404", std::optional(404), "", "9001"));
    // Reply data that holds markers cannot move the code or the extra data.
    EXPECT_EQ(parts(split("HttpRetCode:0HttpRetData:xHttpExtData:orvelsdkHttpRetCode:5HttpRetData:yHttpExtData:12")),
              std::tuple("0", std::optional(0), "xHttpExtData:orvelsdkHttpRetCode:5HttpRetData:y", "12"));
    // A code that is no integer does not spoil the split: its text is kept and just the number is
    // absent.
    EXPECT_EQ(parts(split("HttpRetCode:abcHttpRetData:dHttpExtData:1")),
              std::tuple("abc", std::optional<int>(), "d", "1"));
    // A missing marker or one out of place makes the whole answer invalid; no part of it is
    // returned.
    for (const char* broken : {"", "HttpRetData:dHttpExtData:1", "HttpRetCode:0HttpExtData:1",
                               "HttpRetCode:0HttpRetData:d", "HttpExtData:1HttpRetCode:0HttpRetData:d"}) {
        EXPECT_EQ(PlatformAdapter::SplitHttpAnswer(broken), std::nullopt) << broken;
    }
}

TEST_F(NativeBridge, ANativeHttpAnswerIsRoutedByItsOwnExtraDataWhateverTheReplyHolds) {
    StartWith("{}", "{}");
    MakeAdapter();
    // This registers OnHttpBack with the activity, so that the replies to the requests below find
    // their way to the adapter.
    Platform::Init();
    HttpServer server;
    // The body "evil" brings back a reply that itself looks like extra data and so tries to change
    // where the answer goes.
    server.Post("/", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.body == "evil" ? "HttpExtData:orvelsdkX" : "fine", "text/plain");
    });
    server.Start();
    // The last argument comes back as the extra data. "9001" is a number and becomes the key of a
    // network event, while "letters" cannot be one and ends in an error.
    Platform::HttpRequest(server.Url("/"), "evil", "9001");
    Platform::HttpRequest(server.Url("/"), "plain", "letters");
    std::vector<std::pair<int, std::string>> events;
    const auto take = [&] {
        // Take gives nothing once the queue is empty, so this drains it. The events gather outside
        // the lambda because StepUntil may call it many times.
        while (auto event = NetworkEvents::Current().Take())
            events.emplace_back(event->key, engine::ToText(*event->data));
        return !events.empty();
    };
    ASSERT_TRUE(StepUntil(take));
    EXPECT_THAT(events, ElementsAre(Pair(9001, "HttpExtData:orvelsdkX")));
    // The two requests need not be answered in the same step, so the second is waited for by its
    // own log line.
    ASSERT_TRUE(StepUntil([&] { return Count("msgId error! letters") == 1; }));
    TakeErrors();
    // This message would mean that the reply's text had been taken for the answer's own extra
    // data.
    EXPECT_EQ(Count("OnHttpBack: no account service client for the answer, code 0"), 0u);

    // The extra marker is missing, so the answer is refused, and the error must not quote the
    // reply.
    Answer("OnHttpBack", "HttpRetCode:0HttpRetData:secret reply");
    Answer("OnHttpBack", "HttpRetCode:x1HttpRetData:HttpExtData:7");
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, Contains(HasSubstr("lacks one of its markers")));
    EXPECT_THAT(errors, Contains(HasSubstr("retCode error! x1")));
    for (const std::string& line : Logged()) EXPECT_THAT(line, Not(HasSubstr("secret reply")));
    // A code that is no integer reaches the scripts as the text it was.
    events.clear();
    // No step is needed: the event is in the queue as soon as the message has been handled.
    take();
    EXPECT_THAT(events, ElementsAre(Pair(7, "x1")));
}

TEST_F(NativeBridge, ConfigurationKeysApplyInOrderByTheirTextAndAFaultStopsTheRest) {
    GameConfig& config = GameConfig::Current();
    // Values are converted by their text: the number 98 becomes "98", and 2 does not count as true
    // for a switch while "1" below does. Outside a distribution build ZipUrlTest supplies the
    // address, and the ZipUrl after it does not replace it. The unknown key is passed over.
    GameConfig::LoadCallback(R"({"QuitInGame": 2, "SupportShare": 0, "Master": 98, "ZipUrlTest": "http://127.0.0.1/p/",
                                 "ZipUrl": "http://127.0.0.1/dist/", "Unknown": 1})");
    EXPECT_FALSE(config.quitInGame);
    EXPECT_FALSE(config.supportShare);
    EXPECT_EQ(config.master, "98");
    EXPECT_EQ(config.zipUrl, "http://127.0.0.1/p/");
    GameConfig::LoadCallback(R"({"QuitInGame": "1", "RechargeType": "3"})");
    EXPECT_TRUE(config.quitInGame);
    EXPECT_EQ(config.m_RechargeType, 3);

    // "abc" cannot be a PlatformType, so the call throws there. Master and Platform come earlier
    // and keep their new values; RechargeType and Channel come later, so the former stays at the 3
    // set above and the latter at its default. A failed load can thus leave a partly changed
    // configuration.
    EXPECT_THROW(GameConfig::LoadCallback(R"({"Master": "m", "GameName": "g", "Locale": "L", "Language": "l",
                                              "Platform": "p", "PlatformType": "abc", "RechargeType": 9,
                                              "Channel": "c"})"),
                 Error);
    EXPECT_EQ(config.master, "m");
    EXPECT_EQ(config.platform, "p");
    EXPECT_EQ(config.m_PlatformType, 0);
    EXPECT_EQ(config.m_RechargeType, 3);
    EXPECT_EQ(config.channel, "Android Orvel");
    // A null is a fault as well and not a request for an empty text, so the old value stays.
    EXPECT_THROW(GameConfig::LoadCallback(R"({"Channel": null})"), Error);
    EXPECT_EQ(config.channel, "Android Orvel");

    // None of these five throws. The empty object is read as usual, the empty and the absent text
    // are reported as null, and the array and the broken text as an object that is null.
    GameConfig::LoadCallback("{}");
    GameConfig::LoadCallback("");
    GameConfig::LoadCallback(std::nullopt);
    GameConfig::LoadCallback("[1]");
    GameConfig::LoadCallback("not json");
    // The first four lines belong to the four loads above, so the two that threw had logged the
    // reading before they failed.
    EXPECT_THAT(Lines(), ElementsAre("LoadCallback read config file!", "LoadCallback read config file!",
                                     "LoadCallback read config file!", "LoadCallback read config file!",
                                     "LoadCallback read config file!", "LoadCallback null", "LoadCallback null",
                                     "LoadCallback pobjConfig null", "LoadCallback pobjConfig null"));
    TakeErrors();
    EXPECT_TRUE(config.LoadFinished());
}

TEST_F(NativeBridge, ADistributionBuildTakesThePackAddressOfItsOwnKey) {
    StartWith(R"({"boot": {"isDistVer": true}})");
    MakeBootObject();
    // The key for test builds is ignored here and leaves the address empty; the same key sets it
    // when the build is not for distribution.
    GameConfig::LoadCallback(R"({"ZipUrlTest": "http://127.0.0.1/test/"})");
    EXPECT_EQ(GameConfig::Current().zipUrl, "");
    GameConfig::LoadCallback(R"({"ZipUrl": "http://127.0.0.1/dist/"})");
    EXPECT_EQ(GameConfig::Current().zipUrl, "http://127.0.0.1/dist/");
}

TEST_F(NativeBridge, TheDefaultsFollowThePlatformAndTheNativeLayerHearsOfTheHttpSettings) {
    GameConfig& config = GameConfig::Current();
    auto& activity = DesktopActivity::Current();
    // With native HTTP off, the timeout is stored on the client's side alone. Turning it on makes
    // the next SetHttpTimeout tell the activity as well, so both are checked with different
    // numbers.
    config.androidNativeHttp = false;
    config.SetHttpTimeout(10);
    EXPECT_EQ(config.httpTimeout, 10);
    EXPECT_THAT(activity.RequestsOf("setHttpTimeout"), IsEmpty());
    config.androidNativeHttp = true;
    config.SetHttpTimeout(12);
    EXPECT_EQ(activity.HttpTimeout(), 12);
    config.SetHttpDNS(true);
    EXPECT_TRUE(activity.HttpDns());

    StartWith(R"({"platform": "iOS"})");
    // Asked for again after the restart instead of going through the reference taken before it.
    const GameConfig& iOS = GameConfig::Current();
    EXPECT_EQ(iOS.gameName, "TARSK_IOS_CHS");
    EXPECT_EQ(iOS.channelID, 97);
    EXPECT_TRUE(iOS.quitInGame);
    EXPECT_EQ(iOS.channel, "App Store");
    EXPECT_EQ(iOS.platform, "ios");

    // Neither Android nor iOS: the DNS switch is still passed on, but the timeout is not.
    StartWith(R"({"platform": "Linux"})");
    GameConfig::Current().SetHttpDNS(true);
    EXPECT_TRUE(DesktopActivity::Current().HttpDns()) << "the switch reaches the native layer everywhere";
    GameConfig::Current().SetHttpTimeout(9);
    EXPECT_THAT(DesktopActivity::Current().RequestsOf("setHttpTimeout"), IsEmpty());
}

TEST_F(NativeBridge, InitRegistersEveryAnswerWithTheActivityInOrder) {
    StartWith(R"({"keys": {"derivation": "text"}})");
    Platform::Init();
    std::vector<std::string> calls;
    for (const auto& request : DesktopActivity::Current().Requests()) {
        // Only the last argument is listed, which for a registration is the name of the method. A
        // request without arguments gives an empty text, hence the space at the end of
        // "getADIDRequest ".
        calls.push_back(request.method + " " + (request.arguments.empty() ? "" : request.arguments.back().ToText()));
    }
    EXPECT_THAT(calls, ElementsAre("setHttpCallback OnHttpBack", "setHttpTimeout 5", "setHttpDNS False",
                                   "setGetADIDCallback OnGetADIDBack", "getADIDRequest ", "setInitCallback OnInitBack",
                                   "setLoginCallback OnLoginBack",
                                   "setGoogleGameServicesCallback OnGoogleGameServicesCallback",
                                   "setGotUserInfoCallback OnGotUserInfoBack", "setLogoutCallback OnLogoutBack",
                                   "setSwitchAccountCallback OnSwitchAccountBack", "setQuitCallback OnQuitBack",
                                   "setPayCallback OnPayBack", "setShareCallback OnShareBack",
                                   "setMessageBoxCallback OnMessageBoxBack"));
    for (const auto& request : DesktopActivity::Current().Requests()) {
        // Among these requests, those with two arguments are the registrations, with the object's
        // name first. It has to match the object that MakeAdapter creates, or the answers would
        // reach nobody.
        if (request.arguments.size() == 2) {
            EXPECT_EQ(request.arguments.front(), "PlatformAdapter");
        }
    }
    // The adapter is made after the request was sent but before the step that delivers the answer,
    // so the answer still finds it. Nothing may be stored until then.
    MakeAdapter();
    EXPECT_EQ(engine::Preferences::Current().GetString("ADID"), "");
    Step();
    EXPECT_THAT(engine::Preferences::Current().GetString("ADID"), SizeIs(36));
}

TEST_F(NativeBridge, TheFacadeAnswersLocalQuestionsItself) {
    StartWith(R"({"version": "1.2.0", "build": 45})");
    EXPECT_EQ(Platform::AppFullVersion(), "1.2.0(45)");
    // The host comes back with "&&" and the address family behind it; the port is not part of the
    // result.
    EXPECT_EQ(Platform::GetIPv6("game.example", "9000"), "game.example&&ipv4");
    EXPECT_EQ(Platform::UrlEncode("a b"), "a%20b");
    // The text is encoded byte by byte in UTF-8: é is the two bytes C3 and A9, each written with
    // lower-case digits.
    EXPECT_EQ(Platform::UrlEncode("é"), "%c3%a9");
    // Letters, digits, hyphen, underscore and full stop pass unchanged. The tilde is escaped here,
    // although many encoders leave it alone.
    EXPECT_EQ(Platform::UrlEncode("A-z_0.9~+&="), "A-z_0.9%7e%2b%26%3d");
    EXPECT_EQ(Platform::TempPath(), application->TemporaryCachePath());
    EXPECT_EQ(Platform::PersistentPath(), application->PersistentDataPath());
    EXPECT_EQ(Platform::UUID(), PlatformPlugin::GetUUID());
    EXPECT_THAT(Platform::SysVersionName(), StartsWith("Android API Level "));

    const std::pair<engine::Reachability, std::string_view> states[] = {
        {engine::Reachability::None, "NETWORN_NONE"},
        {engine::Reachability::Wifi, "NETWORN_WIFI"},
        {engine::Reachability::MobileData, "NETWORN_MOBILE"},
    };
    for (const auto& [reachability, name] : states) {
        engine::Input::Current().reachability = reachability;
        EXPECT_EQ(Platform::NetworkState(), name);
    }

    auto& activity = DesktopActivity::Current();
    // A web address is opened directly and makes no updateApp request. The market address goes to
    // the activity instead, as one request without arguments.
    Platform::UpdateApp("https://127.0.0.1/store");
    EXPECT_THAT(activity.OpenedUrls(), ElementsAre("https://127.0.0.1/store"));
    EXPECT_THAT(activity.RequestsOf("updateApp"), IsEmpty());
    Platform::UpdateApp("market://details");
    EXPECT_THAT(activity.RequestsOf("updateApp"), ElementsAre(IsEmpty()));

    // Comparing the number of requests shows that the call reports its error and sends nothing.
    const std::size_t before = activity.Requests().size();
    Platform::FinishTransaction("t-1");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("FinishTransaction not implement on Android")));
    EXPECT_EQ(activity.Requests().size(), before);
}

TEST_F(NativeBridge, EveryOperationOfTheFacadeReachesItsMethodOfTheActivity) {
    // The names on the right are compared as exact text with what the activity recorded. Several
    // differ from the facade's, such as googleRevokeAccess for googleRevokeSign, and gooleConsume
    // has to keep this spelling on both sides.
    const std::pair<std::function<void()>, std::string_view> operations[] = {
        {[] { Platform::IsAppDebugable(); }, "isApkDebugable"},
        {[] { Platform::UUID(); }, "getUUID"},
        {[] { Platform().IMEI(); }, "getIMEI"},
        {[] { Platform().MacAddress(); }, "getMacAddress"},
        {[] { Platform::SysVersion(); }, "getSysVersion"},
        {[] { Platform::SIMProvidersName(); }, "getSIMProvidersName"},
        {[] { Platform::NetworkState(); }, "getNetworkState"},
        {[] { Platform::DeviceName(); }, "getDeviceName"},
        {[] { Platform::DeviceType(); }, "getDeviceType"},
        {[] { Platform::AppVersion(); }, "getAppVersion"},
        {[] { Platform::AppBuild(); }, "getAppBuild"},
        {[] { Platform::IsAppInstalled("com.example"); }, "isAppInstalled"},
        {[] { Platform::TempPath(); }, "getTempPath"},
        {[] { Platform::PersistentPath(); }, "getPersistentPath"},
        {[] { Platform::Login(); }, "login"},
        {[] { Platform::Logout(); }, "logout"},
        {[] { Platform::SwitchAccount(); }, "switchAccount"},
        {[] { Platform::DoRealName(); }, "doRealName"},
        {[] { Platform::setUserInfo("{}"); }, "setUserInfo"},
        {[] { Platform::setSdkUserInfo("{}"); }, "setSdkUserInfo"},
        {[] { Platform::setSettingVisible(true); }, "setSettingVisible"},
        {[] { Platform::openUserCenter(); }, "openUserCenter"},
        {[] { Platform::quit(); }, "quit"},
        {[] { Platform::checkUpdate(); }, "checkUpdate"},
        {[] { Platform::setResLoaded(); }, "setResLoaded"},
        {[] { Platform::removeSplash(); }, "removeSplash"},
        {[] { Platform::Pay(4, "p", "o", "{}"); }, "pay"},
        {[] { Platform::Share(1, "t", "i", "u"); }, "share"},
        {[] { Platform::facebookShare("i", "u"); }, "facebookShare"},
        {[] { Platform::instagramShare("i", "u"); }, "instagramShare"},
        {[] { Platform::LaunchAppDetail("a", "m"); }, "launchAppDetail"},
        {[] { Platform::OpenSchemeURL("s", "p", "r", "a"); }, "openSchemeURL"},
        {[] { Platform::googleSignIn(); }, "googleSignIn"},
        {[] { Platform::googleSilentSignIn(); }, "googleSilentSignIn"},
        {[] { Platform::googleBind(); }, "googleBind"},
        {[] { Platform::googleSignOut(); }, "googleSignOut"},
        {[] { Platform::googleRevokeSign(); }, "googleRevokeAccess"},
        {[] { Platform::googlePlayGamesServicesSignIn(); }, "googleGameServicesSignIn"},
        {[] { Platform::googleGamesServicesSignInSilently(); }, "googleGamesServicesSignInSilently"},
        {[] { Platform::googlePlayGamesServicesSignOut(); }, "googleGamesServicesSignOut"},
        {[] { Platform::googlePlayGamesServicesShowAchievement(); }, "showAchievementPanel"},
        {[] { Platform::googlePlayGamesServicesUnlockAchievement("a"); }, "unlockAchievement"},
        {[] { Platform::googlePlayGamesServicesIncrementAchievement("a", 2); }, "incrementAchievement"},
        {[] { Platform::googleQueryInventory(); }, "googleQueryInventory"},
        {[] { Platform::googleConsume("receipt"); }, "gooleConsume"},
        {[] { Platform::FirebaseCrash("trace"); }, "firebaseCrash"},
        {[] { Platform::FirebaseAnalyticsTrackEvent("e", "k", "v"); }, "firebaseTrackEvent"},
        {[] { Platform::FirebaseAnalyticsPurchareLogEvent("e", 1.5, 2, "USD", "p"); }, "firebasePurchaseEvent"},
        {[] { Platform::HttpRequest("http://127.0.0.1:9/", "", "1"); }, "httpRequest"},
        {[] { Platform::ReadFile("none", "PlatformAdapter", "OnReadFileBack"); }, "readFile"},
    };
    // A reference, so the list grows with each operation and its last entry belongs to the one
    // just run.
    const auto& requests = DesktopActivity::Current().Requests();
    for (const auto& [operation, method] : operations) {
        EXPECT_NO_THROW(operation()) << method;
        // The test for an empty list comes first because back() needs an element. An operation
        // that sends nothing is caught too: the last entry is then that of the previous operation,
        // and no two names in the table are equal.
        EXPECT_FALSE(requests.empty() || requests.back().method != method) << method;
    }
    // What is handed to googleConsume must not show up in the log.
    for (const std::string& line : Logged()) EXPECT_THAT(line, Not(HasSubstr("receipt")));
}

TEST_F(NativeBridge, ADebuggablePackageForcesLogging) {
    // Nothing but the package's debuggable flag differs between the two boot objects.
    EXPECT_FALSE(MakeBootObject().ForceLog());
    StartWith(R"({"device": {"debuggable": true}})");
    EXPECT_TRUE(MakeBootObject().ForceLog());
}

TEST_F(NativeBridge, TheKeyChainFallsBackToThePreferencesAndDeletesFromBoth) {
    engine::Preferences::Current().SetString("old", "from the preferences");
    EXPECT_EQ(Platform::KeyChainGet("old"), "from the preferences");
    EXPECT_EQ(Platform::KeyChainGet("none"), "");
    // Both stores now hold a value under this name, and the key chain's is the one returned.
    Platform::KeyChainSet("old", "protected");
    EXPECT_EQ(Platform::KeyChainGet("old"), "protected");
    // Deleting from the key chain alone would bring the old value of the preferences back into
    // view, so both have to lose it.
    Platform::KeyChainDelete("old");
    EXPECT_EQ(Platform::KeyChainGet("old"), "");
    EXPECT_FALSE(engine::Preferences::Current().HasKey("old"));
}

using engine::DesktopAttribution;

class Attribution : public CoreTest {};

TEST_F(Attribution, TheBootObjectSetsUpTheClientFromTheSettingsAndReportsEventsToIt) {
    // The keys are read from the settings at the start, so the file has to be written between a
    // quit and a new start.
    Quit();
    folder.Write("package/settings.json", R"({"attribution": {"devKey": "TwentyTwoLettersOfKeyX", "appId": "x.y"}})");
    Start();
    GameManager& boot = MakeBootObject();
    const DesktopAttribution& client = DesktopAttribution::Current();
    EXPECT_EQ(client.developerKey, "TwentyTwoLettersOfKeyX");
    EXPECT_EQ(client.appId, "x.y");
    EXPECT_EQ(client.callbackObject, "AppsFlyerTrackerCallbacks");
    EXPECT_TRUE(client.started);

    // Names and values are paired by position: id gets 7 and stars gets 3.
    boot.trackEventAppsflyer("level", "id,stars", "7,3");
    // No names, so the value is dropped and the event arrives without any.
    boot.trackEventAppsflyer("open", "", "ignored");
    // Two names and one value: the event is refused and does not reach the client, which leaves
    // three of the four.
    boot.trackEventAppsflyer("bad", "a,b", "1");
    boot.trackPurchaseEventAppsflyer("buy", 4.99, "gems", "USD");
    TakeErrors();
    using Values = engine::Attribution::EventValues;
    // An assertion, since the checks below index into the list and must not run on a shorter one.
    ASSERT_EQ(client.events.size(), 3u);
    EXPECT_EQ(client.events[0].name, "level");
    EXPECT_EQ(client.events[0].values, (Values{{"id", "7"}, {"stars", "3"}}));
    EXPECT_EQ(client.events[1].values, Values());
    // A purchase has fixed parameter names, and its price is sent as the text "4.99".
    EXPECT_EQ(client.events[2].values,
              (Values{{"af_content_id", "gems"}, {"af_revenue", "4.99"}, {"af_currency", "USD"}}));
}

} // namespace
} // namespace tarsk::test
