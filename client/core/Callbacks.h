#pragma once

#include "client/core/Engine.h"
#include "engine/render/Texture.h"

/// The family of completion callbacks. Scripts know it as part of the toolkit's event listener.
namespace tarsk {

using Callback = Delegate<"Toolkit.EventListener.Callback", void()>;
using CallbackInt = Delegate<"Toolkit.EventListener.CallbackInt", void(int ret)>;
using CallbackFloat = Delegate<"Toolkit.EventListener.CallbackFloat", void(float ret)>;
/// None when the load found nothing.
using CallbackAsset = Delegate<"Toolkit.EventListener.CallbackAsset", void(engine::Asset* obj)>;
using CallbackObject = Delegate<"Toolkit.EventListener.CallbackObject", void(SceneObject* obj)>;
using CallbackTex2D = Delegate<"Toolkit.EventListener.CallbackTex2D", void(engine::Texture* obj)>;
using CallbackBytes = Delegate<"Toolkit.EventListener.CallbackBytes", void(const std::optional<Bytes>& bytes)>;
using CallbackString = Delegate<"Toolkit.EventListener.CallbackString", void(const std::optional<std::string>& str)>;
using ObjectDelegate = Delegate<"Toolkit.EventListener.ObjectDelegate", void(SceneObject* go, int index)>;

} // namespace tarsk
