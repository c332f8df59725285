#pragma once

#include "client/ui/common/DragDropItemEx.h"
#include "client/ui/common/LocalizationText.h"
#include "client/ui/common/PlaySoundEx.h"
#include "client/ui/common/ProgressController.h"
#include "client/ui/common/StartPanel.h"
#include "client/ui/common/UIAchvAnim.h"
#include "client/ui/common/UIAnimationEvent.h"
#include "client/ui/controls/TweenRadial.h"
#include "client/ui/controls/UICDSlider.h"
#include "client/ui/controls/UILabelEx.h"
#include "client/ui/controls/UIPress.h"
#include "client/ui/controls/UIPressLong.h"
#include "client/ui/controls/UIProgressEx.h"
#include "client/ui/controls/UITabRoot.h"
#include "client/ui/controls/UIToggleFolder.h"
#include "client/ui/effects/UICullTransition.h"
#include "client/ui/effects/UIEffect.h"
#include "client/ui/effects/UIEffectClip.h"
#include "client/ui/effects/UIParticleScaler.h"
#include "client/ui/layout/UIFreeSizePanel.h"
#include "client/ui/layout/UIWrapGrid.h"
#include "client/ui/lists/UILoopScrollView.h"
#include "client/ui/map/MapTargetController.h"
#include "client/ui/map/UIFrontClick.h"
#include "client/ui/map/UIMapContent.h"
#include "client/ui/map/UIMoveScene.h"
#include "client/ui/map/UIScaleOnCenterChild.h"
#include "client/ui/paging/DraggablePage.h"
#include "client/ui/paging/Swipe.h"

namespace tarsk {

/// The program's own list, paging, layout, press and effect widgets.
using WidgetTypes =
    TypeList<LoopScrollViewItem, UILoopScrollView, UILoopScrollView::EDir, UIEffect, UIEffectClip, UICullTransition,
             UIParticleScaler, Swipe, Swipe::EDirection, Swipe::OnSwipeDelegate, DraggablePage,
             DraggablePage::initializeDelegete, UIPress, UIPressLong, UIProgressEx, UILabelEx, UICDSlider, TweenRadial,
             UITabPair, UITabRoot, UITabRoot::OnSelect, UIToggleFolder, StartPanel, UIAnimationEvent, UIAchvAnim,
             UIPanelAnim, PlaySoundEx, LocalizationText, DragDropItemEx, GMToolsDragDropItem, ProgressController,
             UIMapContent, UIFrontClick, UIScaleOnCenterChild, MapTargetController, StageItem, UIMoveScene,
             UIMoveScene::location, UIFreeSizePanel, UIFreeSizeGrid, UIFreeSizeGrid::EDirect, UIWrapGrid,
             UISimpleWrapContent, UIDragScrollViewFixCollider>;

} // namespace tarsk
