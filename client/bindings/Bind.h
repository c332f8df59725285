#pragma once

#include "engine/scene/RegisterType.h"

namespace tarsk {

/// Makes a folder's list of classes, enumerations and callback types known to templates and to scripts.
template <class... Types>
void Bind(engine::TypeList<Types...> types) {
    engine::RegisterTypes(types);
}

} // namespace tarsk
