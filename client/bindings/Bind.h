#pragma once

#include "client/script/LuaBinder.h"
#include "engine/scene/RegisterType.h"

namespace tarsk {

/// Makes a folder's list of classes, enumerations and callback types known to templates and to scripts. Scripts then
/// import each by its name.
template <class... Types>
void Bind(engine::TypeList<Types...> types) {
    engine::RegisterTypes(types);
    (script::AddType<Types>(), ...);
}

} // namespace tarsk
