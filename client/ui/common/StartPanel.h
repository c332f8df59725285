#pragma once

#include "client/core/Engine.h"

namespace tarsk::engine {
class Texture;
}
namespace tarsk::toolkit {
class TextureWidget;
}

namespace tarsk {

/// The splash of the first scene: the logo that its background shows for `logoTime` seconds, then the health notice
/// `healthImage` for `healthTime`, after which the boot object's `LogoShowEnd` tells the scripts that it is over. It
/// counts real time, so a low frame rate does not stretch it.
class StartPanel final : public Component {
public:
    /// Waits a tenth of a second and asks the phone to take its own splash screen away.
    Routine RemoveSplash();
    bool IsShowHealth() const { return isShowHealth; }

    Handle<toolkit::TextureWidget> texBg;
    std::string healthImage = "Imgs/login/back_login_health.png";
    float logoTime = 2;
    float healthTime = 2;

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.StartPanel", Extends<Component>);
        type.Field("texBg", &StartPanel::texBg, ForTemplates);
        type.Field("healthImage", &StartPanel::healthImage, ForTemplates);
        type.Field("logoTime", &StartPanel::logoTime, ForTemplates);
        type.Field("healthTime", &StartPanel::healthTime, ForTemplates);
    }

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    double startTime = 0;
    bool isShowHealth = false;
    Handle<engine::Texture> healthTexture;
};

} // namespace tarsk
