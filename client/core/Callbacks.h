#pragma once

#include "client/core/Engine.h"
#include "engine/render/Texture.h"

/// The family in which every subsystem takes its completion callbacks. Scripts know it as part of the toolkit's event
/// listener, and hand functions where these are expected. A combined value calls its members in the order in which
/// they were combined; a member that fails stops the rest, and the failure reaches whoever invoked it. An empty value
/// does nothing.
namespace tarsk {

/// The body of a delayed call; a shown message box; a tip that has gone.
using Callback = Delegate<"Toolkit.EventListener.Callback", void()>;
/// A message-box answer (1 confirmed, 0 cancelled), a quit confirmation, an animation event.
using CallbackInt = Delegate<"Toolkit.EventListener.CallbackInt", void(int ret)>;
/// The length in seconds of a sound cue that started.
using CallbackFloat = Delegate<"Toolkit.EventListener.CallbackFloat", void(float ret)>;
/// The main asset of a load; none when the load found nothing, which is still reported.
using CallbackAsset = Delegate<"Toolkit.EventListener.CallbackAsset", void(engine::Asset* obj)>;
/// The object of a created screen layer or message box.
using CallbackObject = Delegate<"Toolkit.EventListener.CallbackObject", void(SceneObject* obj)>;
/// A loaded or downloaded texture; none on failure.
using CallbackTex2D = Delegate<"Toolkit.EventListener.CallbackTex2D", void(engine::Texture* obj)>;
/// The bytes of a load; none on failure.
using CallbackBytes = Delegate<"Toolkit.EventListener.CallbackBytes", void(const std::optional<Bytes>& bytes)>;
/// The path of a saved screenshot.
using CallbackString = Delegate<"Toolkit.EventListener.CallbackString", void(const std::optional<std::string>& str)>;
/// A list item and its index, as a loop list fills it or something is dropped on it.
using ObjectDelegate = Delegate<"Toolkit.EventListener.ObjectDelegate", void(SceneObject* go, int index)>;

} // namespace tarsk
