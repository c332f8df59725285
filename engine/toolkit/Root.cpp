/*
 * Derives the design height from the screen and scales the root to match, once on enabling and
 * again at each UpdateScale.
 */
#include "engine/toolkit/Root.h"

#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/toolkit/Toolkit.h"

namespace tarsk::toolkit {

using namespace engine;

int Root::ActiveHeight() const {
    const Graphics& screen = Graphics::Current();
    const double aspect = static_cast<double>(screen.Height()) / screen.Width();
    // On a 1000 by 2000 screen, a manualWidth of 750 needs a height of 1500, which wins over 1334
    // when both are fitted.
    const int forWidth = static_cast<int>(std::lround(manualWidth * aspect));
    if (fitWidth && fitHeight) return std::max(std::max(manualHeight, forWidth), 2);
    if (fitWidth) return std::max(forWidth, 2);
    if (fitHeight) return std::max(manualHeight, 2);
    return screen.Height();
}

float Root::PixelSizeAdjustment() const {
    return static_cast<float>(ActiveHeight()) / static_cast<float>(Graphics::Current().Height());
}

void Root::UpdateScale() {
    // An orthographic size of 1 spans two world units, hence the 2.
    const float scale = 2.f / static_cast<float>(ActiveHeight());
    GetTransform().SetLocalScale({scale, scale, scale});
}

void Root::OnEnable() {
    UpdateScale();
    Toolkit::Current().Add(*this);
}

void Root::OnDisable() {
    Toolkit::Current().Remove(*this);
}

} // namespace tarsk::toolkit
