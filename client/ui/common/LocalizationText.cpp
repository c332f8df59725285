/*
 * Looks the text up once, on waking, and writes it into the label.
 */
#include "client/ui/common/LocalizationText.h"

#include "client/content/LocalizationManager.h"
#include "engine/base/Log.h"
#include "engine/toolkit/Label.h"

namespace tarsk {

void LocalizationText::Awake() {
    // A component that wakes disabled or under an inactive object leaves its label as it is.
    if (!IsEnabled() || !Owner().IsActiveInHierarchy()) return;
    if (auto* label = Owner().GetComponent<toolkit::Label>()) {
        label->SetText(LocalizationManager::Instance().getValueByKey(key));
    }
}

void LocalizationText::Start() {
    engine::Log::Info("Start LocalizationText");
}

} // namespace tarsk
