/*
 * Checks the request client from signing a request to reading its reply. The signing, address and
 * reply tests call the client's steps directly and need no traffic of their own, while the two
 * native tests send to the suite's service and step until no request is running. Expected
 * signatures come from OpenSSL's MD5, so a mistake in the client's own hashing cannot confirm
 * itself.
 */
#include "client/account/service/OrvelHTTP.h"
#include "client/account/service/SDKConfig.h"
#include "client/account/service/SDKCore.h"
#include "client/core/GameConfig.h"
#include "engine/base/Text.h"
#include "engine/input/Input.h"
#include "tests/client/account/AccountTest.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

namespace tarsk::test {
namespace {

/// The MD5 of a text as lower-case hexadecimal, worked out apart from the client.
std::string Md5(std::string_view text) {
    // The buffer has room for the largest digest OpenSSL knows; `size` then tells how much was
    // filled, 16 bytes for MD5. The width of two keeps leading zeros, so a byte of 10 becomes "0a"
    // and the text has 32 characters.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

class RequestClient : public AccountTest {
protected:
    OrvelHTTP& http() { return *SDKCore::Instance()->http(); }

    /// What one reply text gives: "ok <data>" or "error <code> <message>".
    std::vector<std::string> Read(const std::optional<std::string>& text, bool failInCallback = false) {
        // Both handlers append to one list, so its length shows whether a reply led to more than
        // one outcome. They run before OnHttpBack() returns, which is why the list can be a local
        // captured by reference.
        std::vector<std::string> seen;
        http().OnHttpBack(
            text,
            [&](const engine::Json& data) {
                seen.push_back("ok " + data.dump());
                // Asks for a member that the reply may lack. The failure is raised after "ok" has
                // been recorded, so the list then shows the success followed by the error.
                if (failInCallback) OrvelHTTP::Member(data, "kqid");
            },
            [&](ErrorCode code, const std::string& message) {
                seen.push_back(fmt::format("error {} {}", int(code), message));
            });
        return seen;
    }
};

TEST_F(RequestClient, ASignedBodyKeepsTheCallersOrderLeavesOutEmptyValuesAndEndsInTheSignature) {
    // The fields cover one rule each: the space, plus and equals signs must be percent-encoded, an
    // empty and an absent value are left out, the marks stay as they are, and the caller's
    // clientid and sig are replaced.
    FormFields fields{{"b key", "a b+c=d"},  {"realname", ""},     {"realid", std::nullopt},
                      {"mark", ".!()~*'-_"}, {"clientid", "9999"}, {"sig", "forged"}};
    http().PreEditParams(fields);
    const std::string body = http().ConvertDictionaryToString(fields);
    // Signing wrote the timestamp into the fields. It is read back here because the expected
    // signature is the MD5 of the client key followed directly by that same text.
    const std::string ts = *fields.Get("timestamp");
    EXPECT_THAT(ts, SizeIs(10));
    // The caller's clientid and sig keep their places with the client's values; the device and time come after.
    EXPECT_EQ(body, fmt::format("b%20key=a%20b%2Bc%3Dd&mark=.!()~*'-_&clientid=1011&sig={}&device={}&timestamp={}",
                                Md5("k3yOfTh3T3st" + ts), *fields.Get("device"), ts));

    // Unlike clientid and sig, a device set by the caller is kept.
    FormFields own{{"device", "my-device"}};
    http().PreEditParams(own);
    EXPECT_EQ(own.Get("device"), "my-device");
    EXPECT_EQ(http().ConvertDictionaryToString(FormFields{}), "");
}

TEST_F(RequestClient, APageAddressCarriesTheSignedQueryWithoutTheDevice) {
    const std::string url = http().getCompleteUrl(SDKConfig::modifyPasswordPage());
    const std::string query = url.substr(url.find('?') + 1);
    const std::vector<std::string> pairs = engine::Split(query, '&');
    // Guards the access to pairs[0] and also catches an address without a query: find() would then
    // give npos, adding 1 wraps to 0, and the whole address would come back as a single piece.
    ASSERT_THAT(pairs, SizeIs(3));
    const std::string ts = pairs[0].substr(std::string("timestamp=").size());
    EXPECT_THAT(url, StartsWith(fmt::format("https://127.0.0.1:{}/qzmodifypass?timestamp=", service().Port())));
    EXPECT_THAT(pairs, ElementsAre("timestamp=" + ts, "clientid=1011", "sig=" + Md5("k3yOfTh3T3st" + ts)));
    // This address has its own clientid, 1009, and carries neither a timestamp nor a signature.
    EXPECT_EQ(SDKConfig::forgetPasswordPageByPhone(),
              fmt::format("https://127.0.0.1:{}/qzresetpass_phone?clientid=1009", service().Port()));
}

TEST_F(RequestClient, RepliesAreReadIntoExactlyOneOutcome) {
    // A "ret" of 0 succeeds as a number or as text, and the data is passed on unchanged. For other
    // codes a non-empty "msg" wins, as with 1007; otherwise the client's own text for the code is
    // used, and 4242, which has none, is shown as its number. A reply without a usable "ret"
    // becomes error 1.
    const struct {
        std::optional<std::string> reply;
        std::string expected;
    } cases[] = {
        {R"({"ret": 0, "msg": "fine"})", R"(ok {"ret":0,"msg":"fine"})"},
        {R"({"ret": "0"})", R"(ok {"ret":"0"})"},
        {R"({"ret": 1009, "msg": ""})", "error 1009 密码错误"},
        {R"({"ret": 1009})", "error 1009 密码错误"},
        {R"({"ret": 1007, "msg": "taken"})", "error 1007 taken"},
        {R"({"ret": 4242})", "error 4242 4242"},
        {"<html>502</html>", "error 1 Network error: the reply is no JSON object"},
        {"", "error 1 Network error: the reply is no JSON object"},
        {std::nullopt, "error 1 Network error: the reply is no JSON object"},
        {R"({"msg": "no code"})", "error 1 Network error: the reply has no \"ret\""},
        {R"({"ret": "x"})", "error 1 Network error: the reply's \"ret\" is no integer"},
    };
    for (const auto& entry : cases) {
        EXPECT_THAT(Read(entry.reply), ElementsAre(entry.expected)) << entry.reply.value_or("none");
    }
    // A success handler that finds a member missing turns into one error of the same request.
    EXPECT_THAT(Read(R"({"ret": 0})", true),
                ElementsAre(R"(ok {"ret":0})", "error 1 Network error: the reply has no \"kqid\""));
}

TEST_F(RequestClient, RepliesAsBytesAreReadAsUtf8WithBrokenSequencesReplaced) {
    std::vector<std::string> seen;
    const auto read = [&](const std::optional<engine::Bytes>& bytes) {
        http().OnHttpBack(
            bytes, [&](const engine::Json& data) { seen.push_back("ok " + data.dump()); },
            [&](ErrorCode code, const std::string& message) {
                seen.push_back(fmt::format("error {} {}", int(code), message));
            });
    };
    // The two bytes ff and fe can begin no UTF-8 sequence, so each turns into one U+FFFD, while
    // the three bytes after the space are intact and decode to U+6211. The damage stays inside the
    // message: the code 1007 is still read.
    read(engine::ToBytes("{\"ret\": 1007, \"msg\": \"\xff\xfe \xe6\x88\x91\"}"));
    read(engine::ToBytes(R"({"ret": 0, "kqid": "7"})"));
    read(std::nullopt);
    EXPECT_THAT(seen, ElementsAre("error 1007 \uFFFD\uFFFD \u6211", R"(ok {"ret":0,"kqid":"7"})",
                                  "error 1 Network error: the reply is no JSON object"));
}

TEST_F(RequestClient, WithoutTheInternetTheErrorComesAtOnceAndNothingIsCounted) {
    engine::Input::Current().reachability = engine::Reachability::None;
    std::vector<std::string> seen;
    http().SendHttpPostRequest(SDKConfig::verifyAPI(), {}, nullptr, [&](ErrorCode code, const std::string& message) {
        seen.push_back(fmt::format("{} {}", int(code), message));
    });
    // No frame is stepped before this check, so the handler must have run inside the send call.
    // The count has to stay at 0, since StepUntilIdle() waits for exactly that value.
    EXPECT_THAT(seen, ElementsAre("1 No network. Please check your connection"));
    EXPECT_EQ(OrvelHTTP::Task(), 0);
    engine::Input::Current().reachability = engine::Reachability::Wifi;
}

TEST_F(RequestClient, TwoEqualNativeRequestsEachHearTheirOwnAnswerAndAStrayAnswerCountsNothingDown) {
    UseNativeHttp(true);
    // The unsigned client sends the same bytes twice, which the service refuses by their signature.
    auto plain = std::make_shared<OrvelHTTP>();
    plain->Init();
    std::vector<int> answers;
    for (int request = 0; request < 2; ++request) {
        // The request's number is captured by value, so each handler reports its own. Another
        // error code adds nothing to the list, and the comparison at the end would then fail.
        plain->SendHttpPostRequest(SDKConfig::verifyAPI(), {{"kqid", "1"}}, nullptr,
                                   [&answers, request](ErrorCode code, const std::string&) {
                                       if (code == ErrorCode::RetErrArgs) answers.push_back(request);
                                   });
    }
    // Both requests are counted as soon as they are sent, before a frame passes.
    EXPECT_EQ(OrvelHTTP::Task(), 2);
    ASSERT_TRUE(StepUntilIdle());
    // The two answers may arrive in either order. After sorting, 0 and 1 prove one answer per
    // request, whereas a mix-up of equal requests would show as 0, 0 or 1, 1.
    std::ranges::sort(answers);
    EXPECT_THAT(answers, ElementsAre(0, 1));

    // Hands in an answer whose tag belongs to no running request. The count must stay at 0 instead
    // of dropping below it, and the log must mention the stray answer once.
    OrvelHTTP::OnBack(0, "{}",
                      "orvelsdk"
                      "bm8gc3VjaCByZXF1ZXN0");
    EXPECT_EQ(OrvelHTTP::Task(), 0);
    EXPECT_EQ(std::ranges::count_if(Logged(),
                                    [](const std::string& line) {
                                        return line.find("OrvelHttp OnBack non exist!!!") != std::string::npos;
                                    }),
              1);
}

TEST_F(RequestClient, TheNativeTagIsNeverLogged) {
    UseNativeHttp(true);
    auth().Login(2, "tag@example.org", "Tagged-Secret-9");
    // Waiting until idle brings the lines logged for the answer into the check as well as those
    // for the sending.
    ASSERT_TRUE(StepUntilIdle());
    for (const std::string& line : Logged()) EXPECT_THAT(line, Not(HasSubstr("orvelsdk"))) << line;
}

} // namespace
} // namespace tarsk::test
