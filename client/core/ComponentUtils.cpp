/*
 * Runs a callback through a routine of this component, which is why stopping the component's
 * routines also drops the calls still waiting.
 */
#include "client/core/ComponentUtils.h"

#include "engine/scene/SceneObject.h"

namespace tarsk {

void ComponentUtils::DelayCall(Callback func, float delay) {
    if (!func || !Owner().IsActiveInHierarchy()) return;
    StartRoutine(YieldDelayCall(std::move(func), delay));
}

Routine ComponentUtils::YieldDelayCall(Callback func, float delay) {
    if (delay > 0) co_await Wait::Seconds(delay);
    func();
}

} // namespace tarsk
