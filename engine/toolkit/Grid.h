#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/EnumType.h"
#include "engine/scene/Component.h"
#include "engine/toolkit/Pivot.h"

namespace tarsk::toolkit {

/// Lays its children out in cells of one size, row by row or column by column, when it starts and whenever asked.
class Grid final : public engine::Component {
public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic };

    /// Places the children now, and calls `onReposition`.
    void Reposition();

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    float cellWidth = 200;
    float cellHeight = 200;
    /// Cells in a row (or column) before the next begins; 0 for no limit.
    int maxPerLine = 0;
    /// Where the grid's own position lies in the block of cells.
    Pivot pivot = Pivot::TopLeft;
    bool hideInactive = true;
    /// Repositions in the next frame.
    bool repositionNow = false;
    engine::Action onReposition;

    static void Describe(auto& type) {
        using engine::ForScripts;
        type.Class("Toolkit.Grid", engine::Extends<engine::Component>);
        type.Field("arrangement", &Grid::arrangement);
        type.Field("sorting", &Grid::sorting);
        type.Field("cellWidth", &Grid::cellWidth);
        type.Field("cellHeight", &Grid::cellHeight);
        type.Field("maxPerLine", &Grid::maxPerLine);
        type.Field("pivot", &Grid::pivot);
        type.Field("hideInactive", &Grid::hideInactive);
        type.Field("repositionNow", &Grid::repositionNow, ForScripts);
        type.Field("onReposition", &Grid::onReposition, ForScripts);
        type.Method("Reposition", &Grid::Reposition);
    }
    friend engine::EnumType DescribeEnum(Arrangement) {
        using enum Arrangement;
        return {"Toolkit.Grid.Arrangement", {{"Horizontal", Horizontal}, {"Vertical", Vertical}}};
    }
    friend engine::EnumType DescribeEnum(Sorting) {
        using enum Sorting;
        return {"Toolkit.Grid.Sorting", {{"None", None}, {"Alphabetic", Alphabetic}}};
    }

private:
    void Start() override { Reposition(); }
    void Update() override;
};

} // namespace tarsk::toolkit
