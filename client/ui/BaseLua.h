#pragma once

#include "client/core/Callbacks.h"
#include "client/script/LuaRef.h"

namespace tarsk {

/// Forwards a layer's life to the script table named like its object: "OnInit", "Start", "Destroy" and whatever the
/// layer manager calls. The table's globals "{name}.transform" and "{name}.gameObject" name the layer while it is
/// initialised. A failing script call is logged and answers none; nothing of it reaches the caller.
class BaseLua final : public Component {
public:
    const std::string& ResPath() const { return resPath_; }
    void SetResPath(std::string path) { resPath_ = std::move(path); }
    bool IsPop() const { return isPop_; }
    void SetIsPop(bool isPop) { isPop_ = isPop; }
    /// Initialised, with a script runtime whose global of this object's name is set.
    bool IsValid() const;

    /// Keeps the template path and kind, and calls "GameManager.OnWillInit" and the table's "OnInit".
    void OnInit(const std::string& resPath, bool isPop);
    /// Takes "(Clone)" out of the object's name and calls "Start"; the layer manager calls it again on a raise.
    void StartLayer();
    /// The results of the table's function, none when it is missing or fails, or the layer is not valid.
    std::optional<LuaValues> CallMethod(const std::string& func);
    /// Calls "Destroy", clears the globals and collects the script garbage, once.
    void DestroyLayer();
    /// Calls back after a frame for exactly 0, else after that many seconds, while the object stays active.
    void DelayCall(Callback callback, float delay);
    void CancelAllCall() { StopAllRoutines(); }

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.BaseLua", Extends<Component>);
        type.Field("resPath", &BaseLua::resPath_, ForTemplates);
        type.Field("isPop", &BaseLua::isPop_, ForTemplates);
        type.Property("ResPath", &BaseLua::ResPath, &BaseLua::SetResPath);
        type.Property("IsPop", &BaseLua::IsPop, &BaseLua::SetIsPop);
        type.Method("OnInit", &BaseLua::OnInit);
        type.Method("Start", &BaseLua::StartLayer);
        type.Method("CallMethod", &BaseLua::CallMethod);
        type.Method("Destroy", &BaseLua::DestroyLayer);
        type.Method("DelayCall", &BaseLua::DelayCall);
        type.Method("CancelAllCall", &BaseLua::CancelAllCall);
    }

private:
    void Start() override { StartLayer(); }
    void OnDestroy() override { DestroyLayer(); }
    Routine CallLater(Callback callback, float delay);

    std::string resPath_;
    bool isPop_ = false;
    bool isValid_ = false;
};

} // namespace tarsk
