#pragma once

#include "engine/base/Value.h"
#include "engine/scene/Object.h"

namespace tarsk::engine {

class Source;

/// The member of a callback that a template wrote: {"target": "#close", "call": "SetActive", "argument": false}.
/// The operation is the target object's own or that of its first component that has it, or of the one that
/// "component" names.
struct OperationCall {
    static OperationCall Load(const Source& source);

    /// Whatever the callback is called with is ignored. Does nothing once the target is destroyed.
    void operator()(auto&&...) const { Call(); }
    void Call() const;

    Handle<Object> target;
    std::string operation;
    Value argument;
};

} // namespace tarsk::engine
