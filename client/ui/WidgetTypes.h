#pragma once

#include "client/ui/effects/UICullTransition.h"
#include "client/ui/effects/UIEffect.h"
#include "client/ui/effects/UIEffectClip.h"
#include "client/ui/lists/UILoopScrollView.h"
#include "client/ui/paging/DraggablePage.h"
#include "client/ui/paging/Swipe.h"

namespace tarsk {

/// The program's own list, paging, layout, press and effect widgets.
using WidgetTypes =
    TypeList<LoopScrollViewItem, UILoopScrollView, UILoopScrollView::EDir, UIEffect, UIEffectClip, UICullTransition,
             Swipe, Swipe::EDirection, Swipe::OnSwipeDelegate, DraggablePage, DraggablePage::initializeDelegete>;

} // namespace tarsk
