#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/CheckBox.h"
#include "engine/canvas/Dropdown.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/PushButton.h"
#include "engine/canvas/Selectable.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/TextField.h"
#include "engine/canvas/WebPage.h"

namespace tarsk::canvas {

using CanvasTypes =
    engine::TypeList<Canvas, CanvasScaler, EventSystem, Selectable, Text, PushButton, CheckBox, CheckBox::Changed,
                     TextField, TextField::ContentType, TextField::TextEvent, Dropdown, Dropdown::Changed, WebPage>;

} // namespace tarsk::canvas
