#include "engine/toolkit/Grid.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace tarsk::toolkit {

using namespace engine;

void Grid::Update() {
    if (std::exchange(repositionNow, false)) Reposition();
}

void Grid::Reposition() {
    std::vector<Transform*> children;
    for (Transform* child : GetTransform().Children()) {
        if (!hideInactive || child->Owner().IsActiveSelf()) children.push_back(child);
    }
    if (sorting == Sorting::Alphabetic) {
        std::ranges::stable_sort(children, {}, [](const Transform* child) { return child->Owner().Name(); });
    }

    const int count = static_cast<int>(children.size());
    const int perLine = maxPerLine > 0 ? maxPerLine : std::max(count, 1);
    const int lines = (count + perLine - 1) / perLine;
    const bool rows = arrangement == Arrangement::Horizontal;
    const int columns = rows ? std::min(count, perLine) : lines;
    const int rowCount = rows ? lines : std::min(count, perLine);
    // Cells are placed from the top left; the pivot then says which point of the block sits at the grid's origin.
    // A cell's position is its centre, so the block reaches half a cell beyond the first and last positions.
    const Vector2 block(static_cast<float>(std::max(columns - 1, 0)) * cellWidth,
                        static_cast<float>(std::max(rowCount - 1, 0)) * cellHeight);
    const Vector2 fromTopLeft = PivotOffset(pivot) * block - Vector2(0, block.y);
    for (int i = 0; i < count; ++i) {
        const int line = i / perLine;
        const int place = i % perLine;
        const float x = static_cast<float>(rows ? place : line) * cellWidth;
        const float y = -static_cast<float>(rows ? line : place) * cellHeight;
        const float z = children[static_cast<std::size_t>(i)]->LocalPosition().z;
        children[static_cast<std::size_t>(i)]->SetLocalPosition({x - fromTopLeft.x, y - fromTopLeft.y, z});
    }
    onReposition();
}

} // namespace tarsk::toolkit
