/*
 * Relays the steps of a layer to functions in the global script table that bears its object's
 * name. CallMethod is the common path: it checks validity, joins the object's name with the
 * function's and turns an exception into a log line. OnInit raises the flag that opens this path
 * and DestroyLayer lowers it. The name is read anew at each call, so renaming the object redirects
 * later calls.
 */
#include "client/ui/BaseLua.h"

#include "client/core/Debugger.h"
#include "client/core/ioo.h"
#include "client/script/LuaScriptMgr.h"
#include "engine/base/Text.h"

namespace tarsk {

bool BaseLua::IsValid() const {
    LuaScriptMgr* scripts = ioo::luaMgr();
    return isValid_ && scripts && scripts->HasValue(Owner().Name());
}

void BaseLua::OnInit(const std::string& resPath, bool isPop) {
    // Raised before the check below, which needs it. The path and kind are kept even when no
    // script table answers to the name.
    isValid_ = true;
    resPath_ = resPath;
    isPop_ = isPop;
    try {
        if (!IsValid()) return;
        LuaScriptMgr& scripts = *ioo::luaMgr();
        scripts.CallLuaFunction("GameManager.OnWillInit", isPop);
        const std::string& name = Owner().Name();
        scripts.SetGlobal(name + ".transform", LuaValue(&GetTransform()));
        scripts.SetGlobal(name + ".gameObject", LuaValue(&Owner()));
        CallMethod("OnInit");
    } catch (const std::exception& failure) {
        Debugger::LogError("{}", failure.what());
    }
}

void BaseLua::StartLayer() {
    // Comes first because the call is built from the name: "Shop(Clone)" becomes "Shop", and
    // "Shop.Start" runs.
    Owner().SetName(engine::ReplaceAll(Owner().Name(), "(Clone)", ""));
    CallMethod("Start");
}

std::optional<LuaValues> BaseLua::CallMethod(const std::string& func) {
    if (!IsValid()) return std::nullopt;
    const std::string name = fmt::format("{}.{}", Owner().Name(), func);
    Debugger::Log("CallLua {}", name);
    try {
        return ioo::luaMgr()->CallLuaFunction(name);
    } catch (const std::exception& failure) {
        Debugger::LogError("{}", failure.what());
        return std::nullopt;
    }
}

void BaseLua::DestroyLayer() {
    if (!IsValid()) return;
    // Must precede the lowering of the flag, or CallMethod would refuse it. A later second call
    // stops at the check above.
    CallMethod("Destroy");
    // The script may have ended the runtime or the object's table in its destroy step.
    isValid_ = false;
    LuaScriptMgr* scripts = ioo::luaMgr();
    if (!scripts) return;
    if (const std::string& name = Owner().Name(); scripts->HasValue(name)) {
        scripts->SetGlobal(name + ".transform", LuaValue());
        scripts->SetGlobal(name + ".gameObject", LuaValue());
    }
    scripts->LuaGC();
}

void BaseLua::DelayCall(Callback callback, float delay) {
    if (callback && Owner().IsActiveInHierarchy()) StartRoutine(CallLater(std::move(callback), delay));
}

// The callback is taken by value, so the coroutine owns it across the wait.
Routine BaseLua::CallLater(Callback callback, float delay) {
    co_await (delay == 0 ? Wait::Frame() : Wait::Seconds(delay));
    callback();
}

} // namespace tarsk
