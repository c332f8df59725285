/*
 * Reads the enum's order as a three-by-three grid, so Right (5) gives (1, 0.5).
 */
#include "engine/toolkit/Pivot.h"

namespace tarsk::toolkit {

engine::Vector2 PivotOffset(Pivot pivot) {
    const int index = static_cast<int>(pivot);
    const int row = index / 3;
    return {static_cast<float>(index % 3) * 0.5f, 1 - static_cast<float>(row) * 0.5f};
}

} // namespace tarsk::toolkit
