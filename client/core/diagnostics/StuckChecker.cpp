#include "client/core/diagnostics/StuckChecker.h"

#include "client/core/Debugger.h"
#include "client/core/ioo.h"
#include "client/script/LuaScriptMgr.h"
#include "engine/input/Input.h"
#include "engine/scene/Clock.h"

namespace tarsk {

void StuckChecker::OnEnable() {
    startTime = static_cast<float>(engine::Clock::Current().UnscaledTime());
    tapTimes = 0;
}

void StuckChecker::Update() {
    if (!engine::Input::Current().PointerReleased()) return;
    ++tapTimes;
    const float now = static_cast<float>(engine::Clock::Current().UnscaledTime());
    if (tapTimes < limitTaps || now - startTime < limitTime) return;
    Debugger::LogWarning("StuckChecker Object:{}, Handle:{}", Owner().Name(), engine::NameOf(stuckHandle));
    switch (stuckHandle) {
    case StuckHandle::EndGuide:
        if (LuaScriptMgr* scripts = ioo::luaMgr()) scripts->CallLuaFunction("GuideSystem.ForceEndGuide");
        break;
    case StuckHandle::Destroy: Owner().Destroy(); break;
    case StuckHandle::Disable: Owner().SetActive(false); break;
    }
}

} // namespace tarsk
