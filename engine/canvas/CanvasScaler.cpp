#include "engine/canvas/CanvasScaler.h"

#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace tarsk::canvas {

using namespace engine;

float CanvasScaler::ScaleFactor() const {
    const Graphics& screen = Graphics::Current();
    const float width = std::max(referenceResolution.x, 1.f);
    const float height = std::max(referenceResolution.y, 1.f);
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // A blend of the logarithms keeps a half-way match fair: twice as wide and half as high gives the reference.
    const float logWidth = std::log2(static_cast<float>(screen.Width()) / width);
    const float logHeight = std::log2(static_cast<float>(screen.Height()) / height);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float CanvasScaler::DesignHeight() const {
    return static_cast<float>(Graphics::Current().Height()) / ScaleFactor();
}

void CanvasScaler::Apply() {
    const float scale = 2.f / DesignHeight();
    GetTransform().SetLocalScale({scale, scale, scale});
}

} // namespace tarsk::canvas
