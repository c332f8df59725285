/*
 * Holds each animation event back for a frame, then works out which layer should hear of it and
 * hands it to the scripts; without a script manager the event is dropped.
 */
#include "client/ui/common/UIAnimationEvent.h"

#include "client/core/ioo.h"
#include "client/script/LuaScriptMgr.h"
#include "client/ui/UIManager.h"

namespace tarsk {

void UIAnimationEvent::OnAnimationEvent(const std::string& param) {
    if (!ioo::luaMgr()) return;
    StartRoutine(Tell(param));
}

// The text is taken by value, because the routine outlives the call that brought it.
Routine UIAnimationEvent::Tell(std::string param) {
    co_await Wait::Frame();
    if (callback.empty()) callback = "OnAnimationEvent";
    UIManager* ui = ioo::uiManager();
    // The layer found is kept for later events.
    if (!panel && ui) panel = ui->GetUIOfObject(&Owner());
    const Transform* layers = ui ? ui->UIParent() : nullptr;
    // A layer that is no longer on the stack is told through the root layer.
    const bool onStack = panel && layers && layers->Owner().Child(panel->Name());
    SceneObject* told = onStack ? panel.Get() : (ui ? ui->Root() : nullptr);
    if (LuaScriptMgr* scripts = ioo::luaMgr()) {
        scripts->CallLuaFunction("broadcastMsgTo", static_cast<engine::Object*>(told), callback, param,
                                 static_cast<engine::Object*>(&Owner()));
    }
}

} // namespace tarsk
