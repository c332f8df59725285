/*
 * Loads a render texture from its description, reading the size first because the constructor
 * needs it, then the other members.
 */
#include "engine/render/RenderTexture.h"

#include "engine/scene/Codec.h"

namespace tarsk::engine {

Handle<Asset> RenderTexture::Load(const Source& source) {
    const auto size = engine::Load<Vector2>(source["size"]);
    const Handle<RenderTexture> texture = MakeAsset<RenderTexture>(Truncate(size.x), Truncate(size.y));
    LoadMembers(*texture, source, "size");
    return texture;
}

} // namespace tarsk::engine
