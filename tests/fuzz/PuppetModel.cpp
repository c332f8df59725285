#include "engine/base/Error.h"
#include "engine/puppet/Model.h"

using namespace tarsk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const std::unique_ptr<puppet::Model> model = puppet::Model::Load({data, size});
        // Every parameter at both ends of its range and beyond, as motions and scripts may set them.
        for (int parameter = 0; parameter < static_cast<int>(model->ParameterCount()); ++parameter) {
            for (const float value : {-1e30f, 0.0f, 1e30f}) {
                model->SetParameter(parameter, value);
                model->Update();
            }
        }
    } catch (const engine::Error&) {
        // Refusing the input is the right answer.
    }
    return 0;
}
