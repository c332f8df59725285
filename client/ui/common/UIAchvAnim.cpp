/*
 * Plays the tweens on and below the object, inactive ones included, from the second one found, at
 * each enabling.
 */
#include "client/ui/common/UIAchvAnim.h"

#include "engine/toolkit/Tweener.h"

namespace tarsk {

void UIAchvAnim::OnEnable() {
    const std::vector<toolkit::Tweener*> tweens =
        Owner().GetComponentsInChildren<toolkit::Tweener>(engine::Inactive::Include);
    for (std::size_t i = 1; i < tweens.size(); ++i) tweens[i]->PlayForward();
}

} // namespace tarsk
