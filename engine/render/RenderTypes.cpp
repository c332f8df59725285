/*
 * Registers the render types with the engine, then ties file extensions to the functions that turn
 * a file's content into an asset. Images and fonts each share one decoder among several
 * extensions.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/AssetKind.h"
#include "engine/scene/RegisterType.h"

namespace tarsk::engine {

void RegisterRenderTypes() {
    RegisterTypes(RenderTypes());

    const AssetKind::Decode image = AssetKind::FromDecoded<Texture>(&Image::Decode);
    for (const char* extension : {".png", ".jpg", ".jpeg"}) AssetKind::Register(extension, image);
    // The text is parsed into a ShaderText and a ShaderSet is made from that, so one file can
    // yield several named shaders.
    AssetKind::Register(".shader", AssetKind::FromDecoded<ShaderSet>(
                                       [](ByteView content) { return ShaderText::Parse(AsText(content)); }));
    AssetKind::Register(".mat", AssetKind::FromJson(&Material::Load));
    AssetKind::Register(".mesh", AssetKind::FromJson(&Mesh::Load));
    AssetKind::Register(".rendertexture", AssetKind::FromJson(&RenderTexture::Load));
    AssetKind::Register(".sprite", AssetKind::FromDescription<Sprite>());
    const AssetKind::Decode font = AssetKind::FromDecoded<Font>(&Font::Check);
    for (const char* extension : {".ttf", ".otf", ".ttc"}) AssetKind::Register(extension, font);
}

} // namespace tarsk::engine
