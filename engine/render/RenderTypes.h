#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderSet.h"
#include "engine/render/SpriteRenderer.h"

namespace tarsk::engine {

using RenderTypes =
    TypeList<Texture, Texture::Filter, Texture::Wrap, RenderTexture, Shader, ShaderSet, Material, Mesh, Sprite,
             Renderer, MeshRenderer, SpriteRenderer, ParticleSystem, Camera, Camera::Callback, Graphics, Font>;

/// Registers the list, and the kinds of file that hold its assets.
void RegisterRenderTypes();

} // namespace tarsk::engine
