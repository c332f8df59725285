/*
 * Looks up a key once on waking and writes the text into the label beside it; a missing or empty
 * text is logged and leaves the label as it was.
 */
#include "client/account/screens/LocalizeHelper.h"

#include "client/account/Localize.h"
#include "engine/base/Log.h"
#include "engine/toolkit/Label.h"

namespace tarsk {

void LocalizeHelper::Awake() {
    if (!LocalizeIndex) return;
    const std::optional<std::string> text = Localize::Text(*LocalizeIndex);
    if (!text || text->empty()) {
        engine::Log::Error("Can not find localization string named:{}", *LocalizeIndex);
        return;
    }
    if (auto* label = Owner().GetComponent<toolkit::Label>()) label->SetText(*text);
}

} // namespace tarsk
