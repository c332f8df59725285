/*
 * Hands the clicked transform to a CenterOnChild found through the parents; without one, nothing
 * happens.
 */
#include "client/ui/map/UIFrontClick.h"

#include "engine/toolkit/CenterOnChild.h"

namespace tarsk {

void UIFrontClick::OnClick() {
    if (auto* center = Owner().GetComponentInParent<toolkit::CenterOnChild>()) center->CenterOn(GetTransform());
}

} // namespace tarsk
