#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/TypeInfo.h"

namespace tarsk::engine {

/// A texture that cameras and `Graphics::Blit` draw into. As a ".rendertexture" file: {"size": [width, height]}.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height) : Texture(width, height) {}

    static Handle<Asset> Load(const Source& source);

    static void Describe(auto& type) {
        type.Class("Engine.RenderTexture", Extends<Texture>);
        type.Constructor([](int width, int height) { return MakeAsset<RenderTexture>(width, height); });
    }
};

} // namespace tarsk::engine
