#pragma once

#include "client/core/Engine.h"

namespace tarsk::engine {
class Bundle;
class Texture;
} // namespace tarsk::engine
namespace tarsk::toolkit {
class TextureWidget;
}

namespace tarsk {

/// The splash of the first scene: the logo that its background shows for `logoTime` seconds, then the health notice
/// `healthImage` for `healthTime`, after which the boot object's `LogoShowEnd` tells the scripts that it is over. It
/// counts real time, so a low frame rate does not stretch it. A first run shows the notice while it waits for its
/// pack, before the resource manager is there, so the notice then comes straight from its bundle; a notice that cannot
/// be found leaves the background out rather than painting the screen white.
class StartPanel final : public Component {
public:
    /// Waits a tenth of a second and asks the phone to take its own splash screen away.
    Routine RemoveSplash();

    Handle<toolkit::TextureWidget> texBg;
    std::string healthImage = "Imgs/login/back_login_health.png";
    float logoTime = 2;
    float healthTime = 2;

    static void Describe(auto& type) {
        type.Class("StartPanel", Extends<Component>);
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
    void LoadHealthTexture();

    Handle<engine::Texture> healthTexture;
    /// The notice's bundle when it was opened without the resource manager.
    Handle<engine::Bundle> healthBundle;
};

} // namespace tarsk
