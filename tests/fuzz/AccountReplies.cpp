#include "client/account/service/OrvelHTTP.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "tests/fuzz/Headless.h"

using namespace tarsk;

namespace {

/// The members that the account operations read from a successful reply.
constexpr std::string_view kMembers[] = {"kqid",     "token",  "account", "password", "realname",   "realid",
                                         "rstatus",  "isbind", "email",   "phone",    "msg",        "ret",
                                         "platform", "extra",  "type",    "code",     "displayname"};

} // namespace

/// A reply of the account service as the request client reads it: a JSON object whose "ret" tells success from a
/// coded failure, then, on success, the members that the operations take from it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::HeadlessApplication();
    OrvelHTTP client;
    bool answered = false;
    client.OnHttpBack(
        std::optional<Bytes>(Bytes(data, data + size)),
        [&](const engine::Json& reply) {
            answered = true;
            for (const std::string_view name : kMembers) {
                const std::string text = OrvelHTTP::Member(reply, name);
                engine::ParseNumber<std::int32_t>(text);
            }
        },
        [&](ErrorCode, const std::string&) { answered = true; });
    // Every reply is heard once, as a success or as a failure.
    if (!answered) std::abort();
    engine::SharedInstances::Current().Clear();
    return 0;
}
