/*
 * Relays an animation event to the Lua scripts through a routine that waits a frame, settles which
 * layer and function name to use, and then broadcasts.
 */
#include "client/ui/UIAnimationEvent.h"

#include "client/core/ioo.h"
#include "client/script/LuaScriptMgr.h"
#include "client/ui/UIManager.h"

#include <algorithm>

namespace tarsk {

void UIAnimationEvent::OnAnimationEvent(const std::string& param) {
    if (!ioo::luaMgr()) return;
    StartRoutine(Tell(param));
}

Routine UIAnimationEvent::Tell(std::string param) {
    co_await Wait::Frame();
    // The default is stored in the field, as is the layer found next, so later events start from
    // them.
    if (callback.empty()) callback = "OnAnimationEvent";
    UIManager* ui = ioo::uiManager();
    if (!panel && ui) panel = ui->GetUIOfObject(&Owner());
    Transform* parent = ui ? ui->UIParent() : nullptr;
    // By name, as the layers are found: a panel whose layer has gone stands for nobody.
    const bool named = panel && parent && std::ranges::any_of(parent->Children(), [&](const Transform* child) {
                           return child->Owner().Name() == panel->Name();
                       });
    if (!named && ui) panel = ui->Root();
    // Asked for again, since the script manager may have gone during the frame's wait.
    if (LuaScriptMgr* scripts = ioo::luaMgr()) {
        scripts->CallLuaFunction("broadcastMsgTo", static_cast<engine::Object*>(panel.Get()), callback, param,
                                 static_cast<engine::Object*>(&Owner()));
    }
}

} // namespace tarsk
