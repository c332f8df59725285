#pragma once

#include "client/core/Engine.h"
#include "engine/scene/Object.h"

namespace tarsk {

/// The record of one timer of a timer component, for scripts that keep their own timers.
struct TimerInfo {
    TimerInfo() = default;
    TimerInfo(std::string className, engine::Object* target) : target(target), className(std::move(className)) {}

    std::int64_t tick = 0;
    bool stop = false;
    bool deleted = false;
    Handle<engine::Object> target;
    std::string className;

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.TimerInfo");
        type.Constructor(Taking<std::string, engine::Object*>);
        type.Field("tick", &TimerInfo::tick, ForScripts);
        type.Field("stop", &TimerInfo::stop, ForScripts);
        type.Field("delete", &TimerInfo::deleted, ForScripts);
        type.Field("target", &TimerInfo::target, ForScripts);
        type.Field("className", &TimerInfo::className, ForScripts);
    }
};

} // namespace tarsk
