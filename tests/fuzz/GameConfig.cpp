#include "client/core/GameConfig.h"

#include "tests/fuzz/Headless.h"

using namespace tarsk;

/// "config.cfg" of the package, as it arrives through the native layer at start-up.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::HeadlessApplication();
    try {
        GameConfig::LoadCallback(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const Error&) {
        // Refusing the input is the right answer.
    }
    if (!GameConfig::Current().LoadFinished()) std::abort();
    // Each input starts from the defaults again.
    engine::SharedInstances::Current().Clear();
    return 0;
}
