#pragma once

#include "client/core/Callbacks.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace tarsk {

/// A one-shot capture: each time it is enabled it renders the camera on its object once, copies or blurs the
/// picture into one of `rts`, tells `onRender` and disables itself.
///
/// Mode 0 copies into `rts[0]` through `mats[0]`, mode 1 into `rts[1]` through `mats[1]`, mode 2 blurs into `rts[0]`
/// through the three passes of `mats[2]`; any other mode only renders. A list that lacks what the mode needs is
/// logged as an error, and `onRender` still hears of the capture.
class InitRT final : public Component {
public:
    enum Mode { Copy0 = 0, Copy1 = 1, Blur = 2 };

    std::vector<Handle<engine::RenderTexture>> rts;
    std::vector<Handle<engine::Material>> mats;
    CallbackObject onRender;
    int enumType = 0;
    int blurSize = 5;
    /// The blur's buffers are the target's size shifted right by this.
    int downsample = 2;

    static void Describe(auto& type) {
        type.Class("InitRT", Extends<Component>);
        type.Field("rts", &InitRT::rts, ForBoth);
        type.Field("mats", &InitRT::mats, ForBoth);
        type.Field("onRender", &InitRT::onRender, ForBoth);
        type.Field("enumType", &InitRT::enumType, ForBoth);
        type.Field("blurSize", &InitRT::blurSize, ForTemplates);
        type.Field("downsample", &InitRT::downsample, ForTemplates);
    }

private:
    void OnEnable() override;

    /// False, with an error line, when the mode's entries are missing.
    bool Capture(engine::RenderTexture& picture);
    void BlurInto(engine::RenderTexture& picture, engine::RenderTexture& destination, engine::Material& blur) const;
};

} // namespace tarsk
