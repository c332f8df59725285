#include "client/account/service/OrvelHTTP.h"
#include "client/core/native/PlatformAdapter.h"
#include "client/platform/GlobalSDKAdapter.h"
#include "client/platform/providers/Global_Google_SignIn.h"
#include "client/platform/services/Global_GoogleGameServices.h"
#include "tests/fuzz/Headless.h"

using namespace tarsk;

/// What the native layer answers, each as its receiver reads it; the first byte chooses the receiver.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::HeadlessApplication();
    const std::string answer(reinterpret_cast<const char*>(data) + 1, size - 1);
    GlobalSDKAdapter adapter;
    try {
        switch (data[0] % 6) {
        case 0:
            // A native HTTP answer that names no waiting request is dropped.
            if (const auto split = PlatformAdapter::SplitHttpAnswer(answer)) {
                OrvelHTTP::OnBack(split->code.value_or(-1), split->data, split->extData);
            }
            break;
        case 1: adapter.OnLoginBack(answer); break;
        case 2: adapter.OnPayBack(answer); break;
        case 3: adapter.Google_SignIn().OnLoginErrorBack(answer); break;
        case 4: adapter.GameCenterSDK().onBindBack(answer); break;
        default: Global_GoogleGameServices::OnGoogleGameServicesCallback(answer);
        }
    } catch (const Error&) {
        // Refusing the input is the right answer.
    }
    engine::SharedInstances::Current().Clear();
    return 0;
}
