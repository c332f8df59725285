#include "client/script/LuaHelper.h"

#include "client/script/LuaBinder.h"

namespace tarsk {

const engine::TypeInfo* LuaHelper::GetType(const std::string& classname) {
    const engine::TypeInfo* type = engine::TypeInfo::Find(classname);
    return type && type->name == classname && !type->name.starts_with("Engine.") ? type : nullptr;
}

Component* LuaHelper::GetComponent(SceneObject* go, const std::string& classname) {
    return go ? go->FindComponent(classname) : nullptr;
}

Component* LuaHelper::GetComponentInChildren(SceneObject* go, const std::string& classname) {
    const engine::TypeInfo* type = GetType(classname);
    return go && type ? go->FindComponentInChildren(*type) : nullptr;
}

std::optional<std::vector<Component*>> LuaHelper::GetComponentsInChildren(SceneObject* go,
                                                                          const std::string& classname) {
    const engine::TypeInfo* type = GetType(classname);
    if (!go || !type) return std::nullopt;
    return go->FindComponentsInChildren(*type, engine::Inactive::Include);
}

std::vector<Transform*> LuaHelper::GetAllChild(SceneObject* go) {
    if (!go) return {};
    const auto& children = go->GetTransform().Children();
    return {children.begin(), children.end()};
}

template <class D>
D LuaHelper::Make(const LuaFunctionRef& function) {
    if (!function) throw Error("a function is expected");
    return script::WrapFunction<D>(function, std::type_identity<typename script::DelegateSignature<D>::Type>());
}

template engine::Action LuaHelper::Make(const LuaFunctionRef&);
template Callback LuaHelper::Make(const LuaFunctionRef&);
template ObjectDelegate LuaHelper::Make(const LuaFunctionRef&);
template CallbackInt LuaHelper::Make(const LuaFunctionRef&);
template CallbackFloat LuaHelper::Make(const LuaFunctionRef&);
template CallbackAsset LuaHelper::Make(const LuaFunctionRef&);
template CallbackObject LuaHelper::Make(const LuaFunctionRef&);
template CallbackTex2D LuaHelper::Make(const LuaFunctionRef&);
template CallbackBytes LuaHelper::Make(const LuaFunctionRef&);
template CallbackString LuaHelper::Make(const LuaFunctionRef&);
template toolkit::EventCamera::ObjectEvent LuaHelper::Make(const LuaFunctionRef&);
template toolkit::EventCamera::FlagEvent LuaHelper::Make(const LuaFunctionRef&);
template toolkit::EventCamera::VectorEvent LuaHelper::Make(const LuaFunctionRef&);
template toolkit::SpringPanel::Finished LuaHelper::Make(const LuaFunctionRef&);
template toolkit::ScrollView::Notification LuaHelper::Make(const LuaFunctionRef&);
template toolkit::EventDelegate::Callback LuaHelper::Make(const LuaFunctionRef&);

} // namespace tarsk
