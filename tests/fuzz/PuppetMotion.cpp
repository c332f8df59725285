/*
 * Builds one small model in memory, then loads each input as a motion and applies it at times from
 * before the start to far past the end. The model is kept between inputs, so anything a motion
 * changes in it carries over.
 */
#include "engine/base/Binary.h"
#include "engine/base/Error.h"
#include "engine/puppet/Model.h"
#include "engine/puppet/Motion.h"

using namespace tarsk;

namespace {

/// A model with a few parameters that a motion's curves may name.
std::unique_ptr<puppet::Model> Target() {
    engine::BinaryWriter out;
    out.Append(engine::AsBytes(std::string_view("TPUP")));
    out.Write<std::uint32_t>(1);
    out.Write(100.0f);
    out.Write(100.0f);
    out.Write<std::uint32_t>(0);
    // Must match the number of names in the loop below.
    out.Write<std::uint32_t>(3);
    for (const char* name : {"PARAM_ANGLE_X", "PARAM_EYE_L_OPEN", "PARAM_MOUTH_OPEN_Y"}) {
        out.WriteText(name);
        out.Write(-30.0f);
        out.Write(30.0f);
        out.Write(0.0f);
    }
    out.Write<std::uint32_t>(0);
    return puppet::Model::Load(out.Finish());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built outside the try, so a refused model is not mistaken for a refused input.
    static const std::unique_ptr<puppet::Model> model = Target();
    try {
        const auto motion = puppet::Motion::Load({data, size});
        for (const float time : {-1.0f, 0.0f, 0.5f, motion->Duration(), 1e30f}) motion->Apply(*model, time, 0.5f);
    } catch (const engine::Error&) {
        // Refusing the input is the right answer.
    }
    return 0;
}
