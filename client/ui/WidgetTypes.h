#pragma once

#include "client/ui/lists/UILoopScrollView.h"

namespace tarsk {

/// The program's own list, paging, layout, press and effect widgets.
using WidgetTypes = TypeList<LoopScrollViewItem, UILoopScrollView, UILoopScrollView::EDir>;

} // namespace tarsk
