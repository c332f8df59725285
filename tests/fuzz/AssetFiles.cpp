#include "client/bindings/Bindings.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/AssetKind.h"

using namespace tarsk::engine;

/// The described assets that need no drawing context, built whole as a bundle's loading builds them; the first
/// byte chooses the kind. A clip is then sampled over and beyond its length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    tarsk::RegisterBindings();
    const ObjectStore objects;
    const SharedInstances shared;
    static constexpr const char* kKinds[] = {".anim", ".atlas", ".sprite"};
    try {
        const Handle<Asset> asset = AssetKind::For(kKinds[data[0] % 3])({data + 1, size - 1})(
            [](std::string_view) -> Object& { throw Error("no such asset"); });
        if (const auto* clip = dynamic_cast<const AnimationClip*>(asset.Get())) {
            for (const AnimationCurve& curve : clip->curves) {
                for (const float time : {-1.0f, 0.0f, clip->length / 2, clip->length, 1e30f}) curve.Sample(time);
            }
        }
    } catch (const Error&) {
        // Refusing the input is the right answer.
    }
    return 0;
}
