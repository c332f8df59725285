#pragma once

#include "engine/toolkit/Button.h"
#include "engine/toolkit/CenterOnChild.h"
#include "engine/toolkit/DragDropItem.h"
#include "engine/toolkit/EventListener.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/InputField.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/ProgressBar.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/ScrollView.h"
#include "engine/toolkit/SpringPanel.h"
#include "engine/toolkit/SpriteWidget.h"
#include "engine/toolkit/TextureWidget.h"
#include "engine/toolkit/Toggle.h"
#include "engine/toolkit/Toolkit.h"
#include "engine/toolkit/Tweens.h"

namespace tarsk::toolkit {

using ToolkitTypes =
    engine::TypeList<Pivot, Widget, Panel, Panel::Clipping, Panel::ClipMove, DrawCall, Root, AtlasSprite, Atlas,
                     BasicSprite, BasicSprite::Type, BasicSprite::FillDirection, SpriteWidget, TextureWidget, Label,
                     Label::Alignment, Label::Overflow, EventCamera, EventCamera::ObjectEvent, EventCamera::FlagEvent,
                     EventCamera::VectorEvent, EventCamera::PairEvent, EventListener, Tweener, Tweener::Method,
                     Tweener::Style, TweenPosition, TweenScale, TweenRotation, TweenAlpha, TweenColor, SpringPanel,
                     SpringPanel::Finished, ScrollView, ScrollView::Movement, ScrollView::DragEffect,
                     ScrollView::Notification, DragScrollView, Button, Toggle, ProgressBar, ProgressBar::FillDirection,
                     Slider, Grid, Grid::Arrangement, Grid::Sorting, InputField, InputField::InputType,
                     InputField::Event, CenterOnChild, DragDropItem, Toolkit, EventDelegate::Callback>;

/// Registers the list, and the kind of file that holds an atlas.
void RegisterToolkitTypes();

} // namespace tarsk::toolkit
