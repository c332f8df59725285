/*
 * Calls the device layer by method name, as a client would, and checks which answers come back and
 * in which frame. The fixture attaches a Receiver to a scene object; the set...Callback methods
 * take that object's name and a method name, so an answer travels from the Activity through the
 * scene into the Receiver's list. Tests make a call, step the engine or wait, and then take the
 * list. A test that quits and starts again has to rebuild the receiver and repeat the
 * registrations before it expects answers.
 */
#include "engine/device/desktop/DesktopActivity.h"
#include "engine/scene/RegisterType.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/HttpServer.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// Stands where the client's receiver of native answers stands, and notes each answer with its operation.
class Receiver final : public Component {
public:
    std::vector<std::pair<std::string, std::string>> answers;

    // The method names given here are the texts the tests hand over as callbacks, so they must
    // match those in RegisterAll and in the readFile calls. Each lambda passes its own name on to
    // Note, which lets a test tell a login answer from a login error.
    static void Describe(auto& type) {
        type.Class("Test.Receiver", Extends<Component>, ForTemplates);
        type.Method(
            "OnReadFileBack", [](Receiver& self, std::string text) { self.Note("OnReadFileBack", text); },
            ForTemplates);
        type.Method(
            "OnHttpBack", [](Receiver& self, std::string text) { self.Note("OnHttpBack", text); }, ForTemplates);
        type.Method(
            "OnLoginBack", [](Receiver& self, std::string text) { self.Note("OnLoginBack", text); }, ForTemplates);
        type.Method(
            "OnLoginErrorBack", [](Receiver& self, std::string text) { self.Note("OnLoginErrorBack", text); },
            ForTemplates);
        type.Method(
            "OnPayBack", [](Receiver& self, std::string text) { self.Note("OnPayBack", text); }, ForTemplates);
        type.Method(
            "OnShareBack", [](Receiver& self, std::string text) { self.Note("OnShareBack", text); }, ForTemplates);
        type.Method(
            "OnGetADIDBack", [](Receiver& self, std::string text) { self.Note("OnGetADIDBack", text); }, ForTemplates);
    }

private:
    // Answers are appended as they arrive, so a test can check the order between different
    // operations and not just their texts.
    void Note(std::string operation, std::string text) { answers.emplace_back(std::move(operation), std::move(text)); }
};

class Activities : public EngineTest {
protected:
    // Calls Start itself in place of the base SetUp, so that Receiver is registered before the
    // engine runs. The receiver comes last because it is created in the running scene.
    void SetUp() override {
        RegisterType<Receiver>();
        Start();
        MakeReceiver();
    }

    // The object's name is half of every callback address used below. The pointer does not own the
    // component, so it has to be refreshed after each Quit and Start.
    void MakeReceiver() { receiver = &SceneObject::Create("PlatformAdapter").AddComponent<Receiver>(); }

    Value Call(std::string_view method, const Values& arguments = {}) {
        return Activity::Current().Call(method, arguments);
    }
    // Login errors get no registration here, although a cancelled Google sign-in is answered
    // through OnLoginErrorBack. Reading a file needs none either, since readFile takes its object
    // and method with the call.
    void RegisterAll() {
        Call("setHttpCallback", {"PlatformAdapter", "OnHttpBack"});
        Call("setLoginCallback", {"PlatformAdapter", "OnLoginBack"});
        Call("setPayCallback", {"PlatformAdapter", "OnPayBack"});
        Call("setShareCallback", {"PlatformAdapter", "OnShareBack"});
        Call("setGetADIDCallback", {"PlatformAdapter", "OnGetADIDBack"});
    }
    // Leaves an empty list behind, so the next expectation sees just the answers that came after
    // this one.
    std::vector<std::pair<std::string, std::string>> TakeAnswers() { return std::exchange(receiver->answers, {}); }

    Receiver* receiver = nullptr;
};

using Answer = std::pair<std::string, std::string>;

TEST_F(Activities, AFileOfThePackageIsAnsweredAFrameLaterWithItsName) {
    folder.Write("package/config.cfg", R"({"Master": "a|b"})");
    // An empty text is returned when the read is accepted, whereas a refused read returns none, as
    // the next test shows. The content itself comes with the following frame.
    EXPECT_EQ(Call("readFile", {"config.cfg", "PlatformAdapter", "OnReadFileBack"}), Value(""));
    EXPECT_THAT(TakeAnswers(), IsEmpty());
    Step();
    // Name and content are joined by "|", and the content holds a "|" of its own. Whoever splits
    // the answer must therefore cut at the first one.
    EXPECT_THAT(TakeAnswers(), ElementsAre(Answer("OnReadFileBack", R"(config.cfg|{"Master": "a|b"})")));
}

TEST_F(Activities, AFileThatCannotBeReadOrLiesOutsideThePackageHasNoAnswer) {
    // The file really exists one level above the package, so the refusal of "../secret.txt" cannot
    // be put down to an absent file.
    folder.Write("secret.txt", "not for the client");
    for (const char* path : {"missing.cfg", "../secret.txt", "/etc/hostname"}) {
        EXPECT_TRUE(Call("readFile", {path, "PlatformAdapter", "OnReadFileBack"}).IsNone()) << path;
    }
    // An accepted read answers after one step, so two steps are enough to show that nothing was
    // queued.
    Step(2);
    EXPECT_THAT(TakeAnswers(), IsEmpty());
}

TEST_F(Activities, NativeHttpPostsTheFormAndAnswersWithCodeDataAndTheExtraData) {
    HttpServer server;
    std::string posted;
    server.Post("/ok", [&](const httplib::Request& request, httplib::Response& response) {
        posted = request.body;
        // The body starts with the same marker that introduces the extra data, which shows that
        // the text is passed on unescaped. The real extra data stands after the last marker.
        response.set_content("HttpExtData:not a marker of ours", "text/plain");
    });
    // The same path also answers GET, with another body, so a request sent with the wrong verb
    // would show up in the answer's data.
    server.Get("/ok", [](const httplib::Request&, httplib::Response& response) { response.set_content("get", "t"); });
    server.Post("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    server.Start();
    RegisterAll();

    Call("httpRequest", {server.Url("/ok"), "a=1&b=2", "9001"});
    // An HTTP error is still an answer: its status becomes the code, here 404 with no data, while
    // success is reported as 0 and not as 200.
    Call("httpRequest", {server.Url("/missing"), "", "orvelsdkABC"});
    // The two requests may finish in either order, so the test waits for both and compares them
    // unordered.
    ASSERT_TRUE(StepUntil([&] { return receiver->answers.size() == 2; }));
    EXPECT_EQ(posted, "a=1&b=2");
    EXPECT_THAT(TakeAnswers(),
                UnorderedElementsAre(Answer("OnHttpBack", "HttpRetCode:0HttpRetData:HttpExtData:not a marker of "
                                                          "oursHttpExtData:9001"),
                                     Answer("OnHttpBack", "HttpRetCode:404HttpRetData:HttpExtData:orvelsdkABC")));

    std::string gone;
    {
        // The server is started just to obtain an address and is destroyed at the end of the
        // block, so nothing listens there when the request goes out.
        HttpServer closed;
        closed.Start();
        gone = closed.Url("/ok");
    }
    Call("httpRequest", {gone, "", "7"});
    ASSERT_TRUE(StepUntil([&] { return !receiver->answers.empty(); }));
    // Code -1 means that no HTTP answer came at all. The data between the markers is left
    // unchecked, but the extra data must still come back so that the client can match the answer
    // to its request.
    EXPECT_THAT(receiver->answers.front().second, StartsWith("HttpRetCode:-1HttpRetData:"));
    EXPECT_THAT(receiver->answers.front().second, EndsWith("HttpExtData:7"));
}

TEST_F(Activities, OutsideServicesAnswerFromTheScenarioAndRecordWhatTheyWereAsked) {
    // The fixture has already started an engine, so it is quit first and the next run starts with
    // the scenario in its settings.
    Quit();
    folder.Write("package/settings.json", R"({"device": {"scenario": {"pay": "cancel", "share": "fail"}}})");
    Start();
    MakeReceiver();
    RegisterAll();

    // The scenario names just pay and share; login and googleSignIn are not listed and succeed.
    Call("login");
    Call("pay", {4, "gems", "order-7", "{}"});
    Call("share", {1, "look", "", "https://example.invalid/"});
    Call("googleSignIn");
    EXPECT_THAT(TakeAnswers(), IsEmpty());
    Step();
    // One step delivers all four answers in the order of the calls, which is what the indices
    // below rely on.
    const auto answers = TakeAnswers();
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].first, "OnLoginBack");
    EXPECT_THAT(answers[0].second, HasSubstr(R"("token":"sandbox-)"));
    EXPECT_EQ(answers[1], Answer("OnPayBack", R"({"ret":1,"msg":"cancelled","productID":"gems","orderID":"order-7"})"));
    EXPECT_EQ(answers[2], Answer("OnShareBack", R"({"ret":-1,"msg":"failed"})"));
    EXPECT_EQ(answers[3].first, "OnLoginBack");
    EXPECT_THAT(answers[3].second, HasSubstr(R"("msg":"GoogleSignIn")"));

    auto& activity = DesktopActivity::Current();
    // An outcome set at run time replaces the one from the settings: pay was cancelled above and
    // now succeeds.
    activity.SetOutcome("pay", DesktopActivity::Outcome::Succeed);
    activity.SetOutcome("googleSignIn", DesktopActivity::Outcome::Cancel);
    Call("pay", {4, "gems", "order-8", "{}"});
    Call("googleSignIn");
    Step();
    EXPECT_THAT(TakeAnswers(),
                ElementsAre(Answer("OnPayBack", R"({"rechargeType":4,"productID":"gems","orderID":"order-8",)"
                                                R"("receiptDetail":"sandbox-receipt-order-8"})"),
                            Answer("OnLoginErrorBack", R"({"GoogleErrorCode":"-5"})")));
    // Requests are recorded whatever their outcome, so the cancelled order-7 is listed before
    // order-8. The first argument is still a number.
    EXPECT_THAT(activity.RequestsOf("pay"),
                ElementsAre(ElementsAre(4, "gems", "order-7", "{}"), ElementsAre(4, "gems", "order-8", "{}")));
}

TEST_F(Activities, MethodsAreCalledByTheirNamesAndArgumentsMustFit) {
    EXPECT_THROW(Call("noSuchMethod"), Error);
    // The text "4" is not converted to the number that pay expects; the call throws instead.
    EXPECT_THROW(Call("pay", {"4", "gems", "order", "{}"}), Error);
    EXPECT_THROW(Call("setHttpTimeout"), Error);
    Call("setHttpTimeout", {10});
    Call("setHttpDNS", {true});
    EXPECT_EQ(DesktopActivity::Current().HttpTimeout(), 10);
    EXPECT_TRUE(DesktopActivity::Current().HttpDns());
    EXPECT_EQ(Call("getExternalTempPath"), Value(""));
    EXPECT_EQ(Call("getTempPath"), Value(application->TemporaryCachePath()));
    EXPECT_EQ(Call("getPersistentPath"), Value(application->PersistentDataPath()));
    EXPECT_EQ(Call("isAppInstalled", {"com.example"}), Value(false));
    EXPECT_EQ(Call("getNetworkState"), Value(1));
    // The state is read at the time of the call, so the result changes from 1 to 0 without a step.
    Input::Current().reachability = Reachability::None;
    EXPECT_EQ(Call("getNetworkState"), Value(0));
}

TEST_F(Activities, TheDeviceKeepsItsIdentityFromRunToRun) {
    RegisterAll();
    const Value uuid = Call("getUUID");
    Call("getADIDRequest");
    Step();
    const auto answers = TakeAnswers();
    ASSERT_EQ(answers.size(), 1u);
    // The pattern is that of a random UUID: the third group starts with the version, 4, and the
    // fourth with 8, 9, a or b for the variant.
    EXPECT_THAT(*uuid.AsText(), MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(answers[0].second, *uuid.AsText());

    // Both runs use the same data folder, so the two identifiers have to come back from what the
    // first run stored there.
    Quit();
    Start();
    MakeReceiver();
    RegisterAll();
    EXPECT_EQ(Call("getUUID"), uuid);
    EXPECT_EQ(Activity::Current().DeviceUniqueIdentifier(), *uuid.AsText());
    Call("getADIDRequest");
    Step();
    EXPECT_THAT(TakeAnswers(), ElementsAre(answers[0]));
}

} // namespace
} // namespace tarsk::test
