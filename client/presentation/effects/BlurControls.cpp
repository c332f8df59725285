/*
 * Adds each frame's game time to m_nValue, which serves as both timer and blur size, and writes it
 * to the material until the cap.
 */
#include "client/presentation/effects/BlurControls.h"

#include "client/core/Util.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Clock.h"

namespace tarsk {

void BlurControls::Start() {
    m_bStop = true;
    m_nValue = 0;
    Apply();
}

void BlurControls::Update() {
    if (!m_bStop) return;
    m_nValue += engine::Clock::Current().DeltaTime();
    if (m_nValue > kMost) {
        // The overshoot is cut so that the last write below is exactly kMost.
        m_nValue = kMost;
        m_bStop = false;
    }
    Apply();
}

void BlurControls::Apply() const {
    if (engine::Material* material = Util::GetRenderMaterial(Owner().GetComponent<engine::Renderer>())) {
        material->SetFloat("_blurSizeXY", m_nValue);
    }
}

} // namespace tarsk
