#include "client/ui/UIAnimationEvent.h"

#include "client/core/ioo.h"
#include "client/script/LuaScriptMgr.h"
#include "client/ui/UIManager.h"

namespace tarsk {

void UIAnimationEvent::OnAnimationEvent(const std::string& param) {
    if (!ioo::luaMgr()) return;
    StartRoutine(Tell(param));
}

Routine UIAnimationEvent::Tell(std::string param) {
    co_await Wait::Frame();
    if (callback.empty()) callback = "OnAnimationEvent";
    UIManager* ui = ioo::uiManager();
    if (!panel && ui) panel = ui->GetUIOfObject(&Owner());
    Transform* parent = ui ? ui->UIParent() : nullptr;
    const bool underParent = panel && parent && panel->Parent() == &parent->Owner();
    if (!underParent && ui) panel = ui->Root();
    if (LuaScriptMgr* scripts = ioo::luaMgr()) {
        scripts->CallLuaFunction("broadcastMsgTo", static_cast<engine::Object*>(panel.Get()), callback, param,
                                 static_cast<engine::Object*>(&Owner()));
    }
}

} // namespace tarsk
