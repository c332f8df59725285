/*
 * Keeps the list of drawables in the current `Graphics` in step with `shown_`; repeating a state
 * changes nothing.
 */
#include "engine/render/Drawable.h"

#include "engine/render/Graphics.h"

namespace tarsk::engine {

void Drawable::SetShown(bool shown) {
    if (shown == std::exchange(shown_, shown)) return;
    std::vector<Drawable*>& all = Graphics::Current().drawables_;
    if (shown) {
        all.push_back(this);
    } else {
        std::erase(all, this);
    }
}

} // namespace tarsk::engine
