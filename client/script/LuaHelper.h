#pragma once

#include "client/core/Callbacks.h"
#include "client/script/LuaRef.h"
#include "engine/scene/TypeInfo.h"
#include "engine/toolkit/EventCamera.h"
#include "engine/toolkit/EventDelegate.h"
#include "engine/toolkit/ScrollView.h"
#include "engine/toolkit/SpringPanel.h"

namespace tarsk {

/// For scripts only: callbacks made from script functions by the name of their type, and look-ups of the program's
/// own classes by name. Engine classes are not found by name here.
class LuaHelper {
public:
    /// The program's own class of that full name; none for an engine class or an unknown name.
    static const engine::TypeInfo* GetType(const std::string& classname);
    static Component* GetComponent(SceneObject* go, const std::string& classname);
    static Component* GetComponentInChildren(SceneObject* go, const std::string& classname);
    static std::optional<std::vector<Component*>> GetComponentsInChildren(SceneObject* go,
                                                                          const std::string& classname);
    /// The transforms of the direct children, in order.
    static std::vector<Transform*> GetAllChild(SceneObject* go);

    /// A new callback that calls the function; two calls with one function give two callbacks.
    template <class D>
    static D Make(const LuaFunctionRef& function);

    static void Describe(auto& type) {
        type.Library("Com.Orvel.Framework.Utils.LuaHelper");
        type.StaticMethod("GetType", &LuaHelper::GetType);
        type.StaticMethod("GetComponent", &LuaHelper::GetComponent);
        type.StaticMethod("GetComponentInChildren", &LuaHelper::GetComponentInChildren);
        type.StaticMethod("GetComponentsInChildren", &LuaHelper::GetComponentsInChildren);
        type.StaticMethod("GetAllChild", &LuaHelper::GetAllChild);
        type.StaticMethod("Action", &LuaHelper::Make<engine::Action>);
        type.StaticMethod("Callback", &LuaHelper::Make<Callback>);
        type.StaticMethod("ObjectDelegate", &LuaHelper::Make<ObjectDelegate>);
        type.StaticMethod("CallbackInt", &LuaHelper::Make<CallbackInt>);
        type.StaticMethod("CallbackFloat", &LuaHelper::Make<CallbackFloat>);
        type.StaticMethod("CallbackAsset", &LuaHelper::Make<CallbackAsset>);
        type.StaticMethod("CallbackObject", &LuaHelper::Make<CallbackObject>);
        type.StaticMethod("CallbackTex2D", &LuaHelper::Make<CallbackTex2D>);
        type.StaticMethod("CallbackBytes", &LuaHelper::Make<CallbackBytes>);
        type.StaticMethod("CallbackString", &LuaHelper::Make<CallbackString>);
        type.StaticMethod("VoidDelegate", &LuaHelper::Make<toolkit::EventCamera::ObjectEvent>);
        type.StaticMethod("BoolDelegate", &LuaHelper::Make<toolkit::EventCamera::FlagEvent>);
        type.StaticMethod("VectorDelegate", &LuaHelper::Make<toolkit::EventCamera::VectorEvent>);
        type.StaticMethod("OnFinished", &LuaHelper::Make<toolkit::SpringPanel::Finished>);
        type.StaticMethod("OnDragNotification", &LuaHelper::Make<toolkit::ScrollView::Notification>);
        type.StaticMethod("EventDelegate", &LuaHelper::Make<toolkit::EventDelegate::Callback>);
    }
};

} // namespace tarsk
