#pragma once

#include "engine/base/EnumType.h"
#include "engine/base/Math.h"

namespace tarsk::toolkit {

/// The point of a widget that its object's position names.
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

inline engine::EnumType DescribeEnum(Pivot) {
    using enum Pivot;
    return {"Toolkit.Pivot",
            {{"TopLeft", TopLeft},
             {"Top", Top},
             {"TopRight", TopRight},
             {"Left", Left},
             {"Center", Center},
             {"Right", Right},
             {"BottomLeft", BottomLeft},
             {"Bottom", Bottom},
             {"BottomRight", BottomRight}}};
}

/// Where the pivot lies in the widget, from (0, 0) at the lower left to (1, 1) at the upper right.
engine::Vector2 PivotOffset(Pivot pivot);

} // namespace tarsk::toolkit
