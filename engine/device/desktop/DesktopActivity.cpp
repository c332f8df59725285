/*
 * Plays the phone's activity on a desktop: calls by name are looked up in a table, checked against
 * their parameter kinds, recorded and run. Device data comes from the system, the settings and an
 * identity file, while logins, payments and shares follow the outcome that the scenario gives for
 * the method. Most later answers go through Send to the object and operation that a set...Callback
 * call registered beforehand; without that registration they are dropped with a warning. Native
 * HTTP runs on WebRequest objects that transfers_ keeps until they complete.
 */
#include "engine/device/desktop/DesktopActivity.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/input/Input.h"
#include "engine/web/WebRequest.h"

#include <nlohmann/json.hpp>
#include <openssl/rand.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace tarsk::engine {
namespace {

using Outcome = DesktopActivity::Outcome;

// None reads as an empty text, because Fits lets none pass for a text.
std::string TextArgument(const Values& arguments, std::size_t index) {
    const std::string* text = arguments.at(index).AsText();
    return text ? *text : std::string();
}

int IntegerArgument(const Values& arguments, std::size_t index) {
    return static_cast<int>(arguments.at(index).AsInteger().value_or(0));
}

// Tells whether an argument suits one letter of a method's parameter list: "t" for a text or none,
// "b" for a flag, "i" for an integer. Any other letter, such as the table's "d", asks for a
// number.
bool Fits(const Value& argument, char kind) {
    switch (kind) {
    case 't': return argument.IsNone() || argument.AsText();
    case 'b': return argument.AsBool().has_value();
    case 'i': return argument.AsInteger().has_value();
    default: return argument.AsNumber().has_value();
    }
}

// Makes a random identity of 36 characters, 32 hex digits and four dashes. Throws when there are
// no random bytes rather than building an identity from unset memory.
std::string RandomId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw Error("no random bytes for a device identity");
    // A version 4 UUID.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // The top two bits become 10, the variant of such a UUID: 0xFF turns into 0xBF. The fourth
    // group therefore starts with 8, 9, a or b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

// Gives the address of the first network interface by name that has a usable one. When the folder
// cannot be opened, the error code keeps that from throwing, the list stays empty and the fixed
// address at the end is the answer.
std::string MacAddress() {
    std::error_code failure;
    std::vector<Path> interfaces;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", failure)) {
        interfaces.push_back(entry.path());
    }
    // A directory is listed in no particular order; sorting makes the choice the same from call to
    // call while the interfaces stay the same.
    std::ranges::sort(interfaces);
    for (const Path& interface : interfaces) {
        std::string address;
        try {
            address = std::string(Trim(ReadTextFile(interface / "address")));
        } catch (const Error&) {
            // An interface whose address cannot be read is no reason to give up on the others.
            continue;
        }
        // Six pairs of digits and five colons make 17 characters, so addresses of another length
        // are passed over. The loopback interface has the all-zero one.
        if (address.size() == 17 && address != "00:00:00:00:00:00") return address;
    }
    // What a phone answers when it may not tell.
    return "02:00:00:00:00:00";
}

// A release such as "6.1.0" gives 6. The answer is 0 when the system does not tell or the first
// part is no number.
int KernelMajorVersion() {
    utsname name{};
    return uname(&name) == 0 ? ParseNumber<int>(Split(name.release, '.').front()).value_or(0) : 0;
}

std::string DeviceType() {
    utsname name{};
    return uname(&name) == 0 ? fmt::format("{} {}", name.sysname, name.machine) : std::string("desktop");
}

std::string HostName() {
    // The buffer starts as zeros and its last byte is withheld from gethostname, so a name that is
    // cut short still ends in a zero.
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string("desktop");
}

// Meant for outcomes other than success, which its callers sort out first; whatever is not a
// cancel reads as a failure.
std::string Failed(Outcome outcome) {
    return outcome == Outcome::Cancel ? R"({"ret":1,"msg":"cancelled"})" : R"({"ret":-1,"msg":"failed"})";
}

// Builds a successful login's answer. The openId depends on `id` alone, so the same player comes
// back each time, while `answer` varies the token: callers pass answers_ before Send raises it, so
// a login that is the very first answer gets number 0 and one right after it number 1.
std::string SandboxLogin(std::string_view id, int answer, std::string_view msg = {}) {
    Json login = {{"openId", fmt::format("sandbox-{}", id)},
                  {"token", fmt::format("sandbox-token-{}", answer)},
                  {"displayName", "Sandbox Player"}};
    if (!msg.empty()) login["msg"] = msg;
    return login.dump();
}

// The status is 0 for success, 1 for a cancel and 2 for the rest. The phase tells the three calls
// that share this answer apart: 1 is the sign-in, 2 the silent sign-in and 3 the sign-out.
std::string GameServices(int phase, Outcome outcome) {
    return Json{{"phase", phase},
                {"status", outcome == Outcome::Succeed  ? 0
                           : outcome == Outcome::Cancel ? 1
                                                        : 2},
                {"msg", outcome == Outcome::Succeed ? "" : NameOf(outcome)}}
        .dump();
}

// Serves the methods that have no effect here. Call still checks and records them, so RequestsOf
// can show that they were made.
Value Nothing(DesktopActivity&, const Values&) {
    return {};
}

} // namespace

// The identity file's folder is also where getTempPath and getPersistentPath place their folders,
// so moving the file moves those as well.
DesktopActivity::DesktopActivity(const Settings& settings, const Package& package, Path dataFolder)
    : settings_(settings), packageFolder_(package.Folder()), identityFile_(dataFolder / "device.json"),
      scenario_(settings) {}

// The callbacks of the transfers hold a bare pointer to this activity, so the transfers are
// aborted before it goes.
DesktopActivity::~DesktopActivity() {
    for (const auto& transfer : transfers_) transfer->Abort();
}

// Maps each method's name to its parameter kinds, one letter for each argument, and its handler. A
// new method needs an entry here and nothing in Call.
const std::map<std::string_view, DesktopActivity::Method, std::less<>>& DesktopActivity::Methods() {
    using A = DesktopActivity;
    using V = const Values&;
    // Built at the first call and kept. The handlers join an action and an empty Value with a
    // comma where the caller gets no result, which keeps each one a single return.
    static const std::map<std::string_view, Method, std::less<>> methods = {
        // Where answers go, and how native HTTP behaves.
        {"setHttpCallback", {"tt", [](A& a, V v) { return a.Register("http", v), Value(); }}},
        {"setGetADIDCallback", {"tt", [](A& a, V v) { return a.Register("adid", v), Value(); }}},
        {"setInitCallback", {"tt", [](A& a, V v) { return a.Register("init", v), Value(); }}},
        {"setLoginCallback", {"tt", [](A& a, V v) { return a.Register("login", v), Value(); }}},
        {"setGoogleGameServicesCallback", {"tt", [](A& a, V v) { return a.Register("gameServices", v), Value(); }}},
        {"setGotUserInfoCallback", {"tt", [](A& a, V v) { return a.Register("userInfo", v), Value(); }}},
        {"setLogoutCallback", {"tt", [](A& a, V v) { return a.Register("logout", v), Value(); }}},
        {"setSwitchAccountCallback", {"tt", [](A& a, V v) { return a.Register("switchAccount", v), Value(); }}},
        {"setQuitCallback", {"tt", [](A& a, V v) { return a.Register("quit", v), Value(); }}},
        {"setPayCallback", {"tt", [](A& a, V v) { return a.Register("pay", v), Value(); }}},
        {"setShareCallback", {"tt", [](A& a, V v) { return a.Register("share", v), Value(); }}},
        {"setMessageBoxCallback", {"tt", [](A& a, V v) { return a.Register("messageBox", v), Value(); }}},
        {"setHttpTimeout", {"i", [](A& a, V v) { return a.httpTimeout_ = IntegerArgument(v, 0), Value(); }}},
        {"setHttpDNS", {"b", [](A& a, V v) { return a.httpDns_ = *v[0].AsBool(), Value(); }}},
        {"getADIDRequest", {"", [](A& a, V) { return a.Send("adid", a.Identity("adid")), Value(); }}},

        // Device and application data.
        {"isApkDebugable", {"", [](A& a, V) { return Value(a.settings_.Flag("device.debuggable", false)); }}},
        {"getUUID", {"", [](A& a, V) { return Value(a.DeviceUniqueIdentifier()); }}},
        {"getIMEI", {"", [](A&, V) { return Value(""); }}},
        {"getMacAddress", {"", [](A&, V) { return Value(MacAddress()); }}},
        {"getSysVersion", {"", [](A&, V) { return Value(KernelMajorVersion()); }}},
        {"getSIMProvidersName", {"", [](A&, V) { return Value(""); }}},
        {"getNetworkState",
         {"",
          [](A&, V) {
              switch (Input::Current().reachability) {
              case Reachability::None: return Value(0);
              case Reachability::Wifi: return Value(1);
              default: return Value(5);
              }
          }}},
        {"getDeviceName", {"", [](A&, V) { return Value(HostName()); }}},
        {"getDeviceType", {"", [](A&, V) { return Value(DeviceType()); }}},
        {"getAppVersion", {"", [](A& a, V) { return Value(a.settings_.Text("version", "1.0.0")); }}},
        {"getAppBuild", {"", [](A& a, V) { return Value(a.settings_.Integer("build", 1)); }}},
        {"isAppInstalled", {"t", [](A&, V) { return Value(false); }}},

        // A desktop has no external storage.
        {"getExternalTempPath", {"", [](A&, V) { return Value(""); }}},
        {"getExternalPersistentPath", {"", [](A&, V) { return Value(""); }}},
        {"getTempPath", {"", [](A& a, V) { return Value((a.identityFile_.parent_path() / "cache").string()); }}},
        {"getPersistentPath", {"", [](A& a, V) { return Value((a.identityFile_.parent_path() / "files").string()); }}},

        // Accounts, the store and sharing, from the scenario.
        {"login",
         {"", [](A& a, V) { return a.AnswerFor("login", "login", SandboxLogin("player", a.answers_)), Value(); }}},
        {"switchAccount",
         {"",
          [](A& a, V) {
              // Another id than login uses, so the switch yields a different openId.
              return a.AnswerFor("switchAccount", "switchAccount", SandboxLogin("other", a.answers_)), Value();
          }}},
        {"logout", {"", [](A& a, V) { return a.Send("logout", R"({"ret":0})"), Value(); }}},
        {"quit",
         {"",
          [](A& a, V) {
              // Staying is no answer at all.
              if (a.OutcomeOf("quit") == Outcome::Succeed) a.Send("quit", R"({"ret":0})");
              return Value();
          }}},
        {"pay",
         {"ittt",
          [](A& a, V v) {
              // The arguments are the recharge type, the product, the order and a last text that
              // is checked but not used.
              const std::string order = TextArgument(v, 2);
              Json receipt = {{"rechargeType", IntegerArgument(v, 0)},
                              {"productID", TextArgument(v, 1)},
                              {"orderID", order},
                              {"receiptDetail", fmt::format("sandbox-receipt-{}", order)}};
              const Outcome outcome = a.OutcomeOf("pay");
              if (outcome != Outcome::Succeed) {
                  // The receipt gives way to the failure's ret and msg. Product and order are put
                  // back so that the receiver can still tell which purchase it was.
                  receipt = Json::parse(Failed(outcome));
                  receipt["productID"] = TextArgument(v, 1);
                  receipt["orderID"] = order;
              }
              return a.Send("pay", receipt.dump()), Value();
          }}},
        {"share", {"ittt", [](A& a, V) { return a.AnswerFor("share", "share", R"({"ret":0})"), Value(); }}},
        {"facebookShare",
         {"tt", [](A& a, V) { return a.AnswerFor("facebookShare", "share", R"({"ret":0})"), Value(); }}},
        {"instagramShare",
         {"tt", [](A& a, V) { return a.AnswerFor("instagramShare", "share", R"({"ret":0})"), Value(); }}},
        {"doRealName", {"", Nothing}},
        {"setUserInfo", {"t", Nothing}},
        {"setSdkUserInfo", {"t", Nothing}},
        {"setSettingVisible", {"b", Nothing}},
        {"openUserCenter", {"", Nothing}},
        {"checkUpdate", {"", Nothing}},
        {"setResLoaded", {"", Nothing}},
        {"removeSplash", {"", Nothing}},
        {"updateApp", {"", Nothing}},
        {"launchAppDetail", {"tt", Nothing}},
        {"openSchemeURL", {"tttt", Nothing}},

        // Google sign-in, the game services and the store.
        {"googleSignIn", {"", [](A& a, V) { return a.GoogleAnswer("googleSignIn"), Value(); }}},
        {"googleSilentSignIn", {"", [](A& a, V) { return a.GoogleAnswer("googleSilentSignIn"), Value(); }}},
        {"googleBind", {"", [](A& a, V) { return a.GoogleAnswer("googleBind"), Value(); }}},
        {"googleSignOut", {"", Nothing}},
        {"googleRevokeAccess", {"", Nothing}},
        {"googleGameServicesSignIn",
         {"",
          [](A& a, V) {
              return a.Send("gameServices", GameServices(1, a.OutcomeOf("googleGameServicesSignIn"))), Value();
          }}},
        {"googleGamesServicesSignInSilently",
         {"",
          [](A& a, V) {
              return a.Send("gameServices", GameServices(2, a.OutcomeOf("googleGamesServicesSignInSilently"))), Value();
          }}},
        {"googleGamesServicesSignOut",
         {"",
          [](A& a, V) {
              return a.Send("gameServices", GameServices(3, a.OutcomeOf("googleGamesServicesSignOut"))), Value();
          }}},
        {"showAchievementPanel", {"", Nothing}},
        {"unlockAchievement", {"t", Nothing}},
        {"incrementAchievement", {"ti", Nothing}},
        {"googleQueryInventory", {"", Nothing}},
        {"gooleConsume", {"t", Nothing}},

        // Analytics.
        {"firebaseCrash", {"t", Nothing}},
        {"firebaseTrackEvent", {"ttt", Nothing}},
        {"firebasePurchaseEvent", {"tddtt", Nothing}},

        // Native HTTP and the package's files.
        {"httpRequest", {"ttt", [](A& a, V v) { return a.HttpRequest(v), Value(); }}},
        {"readFile", {"ttt", [](A& a, V v) { return a.ReadPackageFile(v); }}},
    };
    return methods;
}

// Looks up, checks, records and runs, in that order. A call that is refused throws before it is
// recorded, so requests_ holds only calls that fitted their method.
Value DesktopActivity::Call(std::string_view method, const Values& arguments) {
    const auto found = Methods().find(method);
    if (found == Methods().end()) throw Error("the activity has no method \"{}\"", method);
    const std::string_view parameters = found->second.parameters;
    // Handlers rely on this check: they take arguments by index, and setHttpDNS dereferences its
    // flag without looking.
    const bool fits = arguments.size() == parameters.size() &&
                      std::ranges::equal(arguments, parameters, [](const Value& a, char k) { return Fits(a, k); });
    if (!fits) throw Error("the activity's method \"{}\" takes other arguments", method);
    // Recorded before the handler runs, so the call is on the list even when the handler throws.
    requests_.push_back({std::string(method), arguments});
    return found->second.handler(*this, arguments);
}

// Returns copies of the arguments in the order of the calls, and an empty list for a method that
// was not called or was refused each time.
std::vector<Values> DesktopActivity::RequestsOf(std::string_view method) const {
    std::vector<Values> found;
    for (const Request& request : requests_) {
        if (request.method == method) found.push_back(request.arguments);
    }
    return found;
}

// The two arguments are the scene object and its operation. Registering again for the same answer
// replaces the earlier receiver.
void DesktopActivity::Register(const std::string& answer, const Values& arguments) {
    receivers_[answer] = {TextArgument(arguments, 0), TextArgument(arguments, 1)};
}

// Passes an answer on to whoever registered for it. A given `operation` replaces the registered
// one, but the object stays the same.
void DesktopActivity::Send(const std::string& answer, std::string text, std::optional<std::string> operation) {
    // Counts lost answers as well, so the number in the next sandbox token moves on even when
    // nobody was listening.
    ++answers_;
    const auto found = receivers_.find(answer);
    if (found == receivers_.end()) {
        Log::Warning("the activity has an answer \"{}\" but nobody registered for it", answer);
        return;
    }
    Answer(found->second.object, operation.value_or(found->second.operation), std::move(text));
}

// `method` picks the outcome and `answer` the receiver, which need not share a name: facebookShare
// and instagramShare have outcomes of their own, yet both answer to "share". `failedOperation`
// plays no part in a success.
void DesktopActivity::AnswerFor(std::string_view method, const std::string& answer, std::string succeeded,
                                std::optional<std::string> failedOperation) {
    const Outcome outcome = OutcomeOf(method);
    if (outcome == Outcome::Succeed) {
        Send(answer, std::move(succeeded));
    } else {
        Send(answer, Failed(outcome), std::move(failedOperation));
    }
}

// The three Google calls answer to the login receiver. On success the msg "GoogleSignIn" marks the
// answer, which a plain login lacks; a failure goes to another operation of the same object.
void DesktopActivity::GoogleAnswer(std::string_view method) {
    const Outcome outcome = OutcomeOf(method);
    if (outcome == Outcome::Succeed) {
        Send("login", SandboxLogin("google", answers_, "GoogleSignIn"));
    } else {
        // Google sign-in reports its failures by code; -5 is the player's cancel.
        Send("login", Json{{"GoogleErrorCode", outcome == Outcome::Cancel ? "-5" : "8"}}.dump(), "OnLoginErrorBack");
    }
}

// Answers to the object and operation named in the call itself, not to a registered receiver, and
// so does not raise answers_.
Value DesktopActivity::ReadPackageFile(const Values& arguments) {
    const std::string path = TextArgument(arguments, 0);
    const std::optional<Path> file = JoinInside(packageFolder_, path);
    try {
        // Thrown to the handler below, so a path that leaves the package ends like a file that
        // cannot be read: a warning and no answer.
        if (!file) throw Error("\"{}\" names no file inside the package", path);
        std::string content = ReadTextFile(*file);
        // The path in front tells the receiver which file it got, as in "a.txt|hello". Only the
        // first bar separates the two when the path has none, since the content may hold more.
        Answer(TextArgument(arguments, 1), TextArgument(arguments, 2), path + "|" + content);
        // An empty text says that an answer is on its way; none, returned below, says that there
        // will be none.
        return Value("");
    } catch (const Error& failure) {
        // A phone's activity gives no answer for a file that it cannot read.
        Log::Warning("readFile: {}", failure.what());
        return Value();
    }
}

void DesktopActivity::HttpRequest(const Values& arguments) {
    auto request = std::make_shared<WebRequest>(TextArgument(arguments, 0));
    request->postData = TextArgument(arguments, 1);
    // A negative timeout counts as 0.
    request->timeout = static_cast<float>(std::max(httpTimeout_, 0));
    const std::string extData = TextArgument(arguments, 2);
    // The request owns this callback, so a shared pointer to itself in here would keep it alive
    // for good. The weak one leaves transfers_ to hold it.
    request->completed = [this, weak = std::weak_ptr(request), extData] {
        const std::shared_ptr<WebRequest> done = weak.lock();
        if (!done) return;
        // `done` keeps the request alive for the rest of the callback, as transfers_ may have held
        // the last other pointer to it.
        std::erase(transfers_, done);
        // 0 for a reply, its status for an error page, -1 for a transfer that failed.
        int code = 0;
        std::string data = done->Text();
        // A transfer error is looked at before the status, so its text takes the place of the
        // body. An error page keeps its body and reports its status, such as 404.
        if (done->ErrorText()) {
            code = -1;
            data = *done->ErrorText();
        } else if (done->ResponseCode() >= 400) {
            code = done->ResponseCode();
        }
        // The three parts follow one another without a separator. The caller's extData comes back
        // unchanged, which lets it match the reply to its request.
        Send("http", fmt::format("HttpRetCode:{}HttpRetData:{}HttpExtData:{}", code, data, extData));
    };
    transfers_.push_back(request);
    request->Send();
}

// Returns the stored identity of that name, or makes one and stores it. "uuid" and "adid" share
// the file, which is read anew at each call.
std::string DesktopActivity::Identity(std::string_view which) {
    Json identity = Json::object();
    try {
        // A missing file is the normal first run and gives no warning, unlike one that cannot be
        // read or parsed.
        if (std::filesystem::exists(identityFile_)) identity = ParseJson(ReadTextFile(identityFile_));
    } catch (const Error& failure) {
        Log::Warning("the device identity is made anew: {}", failure.what());
        identity = Json::object();
    }
    // Valid JSON may still be a list or a number, which has no named entries to look up or add, so
    // it is replaced by an empty object.
    if (!identity.is_object()) identity = Json::object();
    const auto found = identity.find(which);
    if (found != identity.end() && found->is_string()) return found->get<std::string>();
    const std::string made = RandomId();
    identity[std::string(which)] = made;
    // The whole object is written, so the other identity in it survives. Storing comes before
    // returning, so that a later run finds the same value.
    ReplaceFile(identityFile_, identity.dump(2));
    return made;
}

// Opens nothing: the address is logged and added to openedUrls_.
void DesktopActivity::OpenUrl(const std::string& url) {
    Log::Info("there is no browser here to show {}", url);
    openedUrls_.push_back(url);
}

// The same value that the method getUUID returns.
std::string DesktopActivity::DeviceUniqueIdentifier() {
    return Identity("uuid");
}

} // namespace tarsk::engine
