/*
 * Turns a template's description of a callback into a target and an operation, checked while
 * loading so that a wrong name fails there and not when the callback runs.
 */
#include "engine/scene/OperationCall.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Source.h"
#include "engine/scene/TypeInfo.h"

namespace tarsk::engine {

OperationCall OperationCall::Load(const Source& source) {
    source.Allow({"target", "component", "call", "argument"});
    OperationCall call;
    call.operation = source["call"].AsText();
    if (const auto argument = source.Find("argument")) call.argument = argument->AsValue();

    auto* object = dynamic_cast<SceneObject*>(&source["target"].AsObject());
    if (!object) source.Fail("the target is not an object of this template");
    std::vector<Object*> candidates{object};
    if (const auto component = source.Find("component")) {
        // A named component replaces the object as candidate, so the object's own operation is not
        // tried. A look-up that finds none leaves a null, which the loop skips on its way to Fail.
        candidates = {object->FindComponent(component->AsText())};
    } else {
        candidates.insert(candidates.end(), object->Components().begin(), object->Components().end());
    }
    for (Object* candidate : candidates) {
        if (!candidate || !HasOperation(*candidate, call.operation)) continue;
        call.target = candidate;
        return call;
    }
    source.Fail(fmt::format("\"{}\" has no operation \"{}\"", object->Name(), call.operation));
}

void OperationCall::Call() const {
    if (target) CallOperation(*target, operation, argument);
}

} // namespace tarsk::engine
